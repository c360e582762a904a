add_zephalin_test(test_ui_main_acerca SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmComprobarVersion_t.cpp
  LIBS zephalin_windows zephalin_testsupport_red
  WINDOWS)
target_compile_definitions(test_ui_main_acerca PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
