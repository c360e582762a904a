add_zephalin_test(test_tools_sistemaspropios SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SistemasPropios_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_tools_frmsistemaspropios WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmSistemasPropios_t.cpp
  LIBS zephalin_windows)
