add_zephalin_test(test_ui_principal_fichero_apuestas SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmPrincipalFicheroApuestas_t.cpp
  LIBS zephalin_windows WINDOWS)
target_compile_definitions(test_ui_principal_fichero_apuestas PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
