add_zephalin_test(test_ui_principal_quieta SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmPrincipalQuieta_t.cpp
  LIBS zephalin_windows WINDOWS)
target_compile_definitions(test_ui_principal_quieta PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
