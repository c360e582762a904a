add_zephalin_test(test_io_guardar SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GuardarFichero_t.cpp
  LIBS zephalin_model WINDOWS)
