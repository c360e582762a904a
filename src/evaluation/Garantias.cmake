target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Garantias.cpp
)
find_package(Threads REQUIRED)
target_link_libraries(zephalin_engine PUBLIC Threads::Threads)
