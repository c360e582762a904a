add_zephalin_test(test_tools_estadisticas SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EstadisticasSorteos_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_tools_estadisticas_ventana WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmEstadisticas_t.cpp
  LIBS zephalin_windows)
