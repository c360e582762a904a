add_zephalin_test(test_reduction_independiente SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Independiente_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_reduction_independiente_ventana WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmReductorIndependiente_t.cpp
  LIBS zephalin_windows)
target_compile_definitions(test_reduction_independiente_ventana PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
