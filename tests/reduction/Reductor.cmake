add_zephalin_test(test_reduction_rango SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RangoCombinaciones_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_reduction_reductor SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Reductor_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReductorLiteral.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AjustarApuestas_t.cpp
  LIBS zephalin_engine)
