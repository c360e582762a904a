add_zephalin_test(test_reduction_rango SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RangoCombinaciones_t.cpp
  LIBS zephalin_engine)
