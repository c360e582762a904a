add_zephalin_test(test_io_fundacion SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CarpetaPrograma_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigImpresion_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeTexto_t.cpp
  LIBS zephalin_model WINDOWS)
