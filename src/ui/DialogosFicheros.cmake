# Save-path and percentages-file steps shared by the tool windows.
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogosFicheros.cpp
)
