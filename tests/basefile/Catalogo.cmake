add_zephalin_test(test_basefile_catalogo SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CatalogoTiposJuego_t.cpp
  LIBS zephalin_model)
target_compile_definitions(test_basefile_catalogo PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
