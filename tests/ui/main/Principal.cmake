add_zephalin_test(test_ui_principal SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmPrincipal_t.cpp
  LIBS zephalin_windows WINDOWS)
target_compile_definitions(test_ui_principal PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
