# The source panel and button row both covering reducers' windows build.
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ControlesReductor.cpp
)
