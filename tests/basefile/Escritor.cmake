add_zephalin_test(test_basefile_escritor SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EscritorApuestas_t.cpp
  LIBS zephalin_model)
