add_zephalin_test(test_core_tiposjuego SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TiposJuego_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_core_catalogo SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CatalogoTiposJuego_t.cpp
  LIBS zephalin_model)
target_compile_definitions(test_core_catalogo PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
