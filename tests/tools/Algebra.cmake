add_zephalin_test(test_tools_algebra SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Algebra_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_tools_algebra_ventana WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmAlgebra_t.cpp
  LIBS zephalin_windows)
