add_zephalin_test(test_io_fundacion SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CarpetaPrograma_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigImpresion_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeTexto_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RazonSistema_t.cpp
  LIBS zephalin_model WINDOWS)
target_compile_definitions(test_io_fundacion PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
