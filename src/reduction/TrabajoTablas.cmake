target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TrabajoTablas.cpp
)
