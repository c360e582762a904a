add_zephalin_test(test_core_plazodescarga WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PlazoDescarga_t.cpp
  LIBS zephalin_model Qt6::Network)
