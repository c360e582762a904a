add_zephalin_test(test_basefile_base SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DocumentoXML_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseXML_t.cpp
  LIBS zephalin_model)
target_compile_definitions(test_basefile_base PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
add_zephalin_test(test_basefile_ventana SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmPrincipalBase_t.cpp
  LIBS zephalin_windows
  WINDOWS)
target_compile_definitions(test_basefile_ventana PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
