add_zephalin_test(test_tools_penas SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Penas_t.cpp
  LIBS zephalin_model)
add_zephalin_test(test_tools_penas_ventana WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmPenas_t.cpp
  LIBS zephalin_windows)
