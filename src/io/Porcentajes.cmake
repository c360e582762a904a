# The percentages file shared by the valuations filter and the player tools.
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FicheroPorcentajes.cpp
)
