add_zephalin_test(test_ui_main_version SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ComprobacionVersion_t.cpp
  LIBS zephalin_model zephalin_testsupport_red
  WINDOWS)
