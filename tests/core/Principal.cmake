add_zephalin_test(test_core_tiposjuego SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TiposJuego_t.cpp
  LIBS zephalin_engine)
