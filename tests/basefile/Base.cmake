add_zephalin_test(test_basefile_base SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DocumentoXML_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseXML_t.cpp
  LIBS zephalin_model)
add_zephalin_test(test_basefile_ventana SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmPrincipalBase_t.cpp
  LIBS zephalin_windows
  WINDOWS)
