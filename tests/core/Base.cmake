add_zephalin_test(test_core_base SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Comprobador_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneradorAleatorio_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeerEntero_t.cpp
  LIBS zephalin_engine)
