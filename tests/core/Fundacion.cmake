add_zephalin_test(test_core_combinatoria SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Combinatoria_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_core_filtrartecla SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FiltrarTecla_t.cpp
  LIBS zephalin_engine)
