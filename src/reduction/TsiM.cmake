target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TsiM.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TsiMSorteos.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmReductorTsiM.cpp
)
