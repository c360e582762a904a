add_zephalin_test(test_io_porcentajes SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FicheroPorcentajes_t.cpp
  LIBS zephalin_model)
