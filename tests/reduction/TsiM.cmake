add_zephalin_test(test_reduction_tsim SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TsiM_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_reduction_frmtsim SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmReductorTsiM_t.cpp
  LIBS zephalin_windows WINDOWS)
target_compile_definitions(test_reduction_frmtsim PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
