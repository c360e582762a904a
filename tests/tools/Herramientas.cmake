add_zephalin_test(test_herramientas SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CoeficienteRentabilidad_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneradorPorcentajes_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_herramientas_ventanas WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmCoeficienteRentabilidad_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmGeneradorApuestasXPorcentaje_t.cpp
  LIBS zephalin_windows)
