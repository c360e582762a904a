# Player tools: the profitability coefficient and the percentage-based
# generator (engines) and their windows.
target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CoeficienteRentabilidad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneradorPorcentajes.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmCoeficienteRentabilidad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmGeneradorApuestasXPorcentaje.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AbrirHerramientasPorcentajes.cpp
)
