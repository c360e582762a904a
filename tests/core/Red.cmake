add_zephalin_test(test_core_descarga SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Descarga_t.cpp
  LIBS zephalin_model zephalin_testsupport_red)
