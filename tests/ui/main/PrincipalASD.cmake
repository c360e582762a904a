add_zephalin_test(test_ui_principal_asd SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmPrincipalASD_t.cpp
  LIBS zephalin_windows WINDOWS)
target_compile_definitions(test_ui_principal_asd PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
