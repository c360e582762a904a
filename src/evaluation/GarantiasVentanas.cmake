target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ResultadoGarantias.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeGarantias.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelProgresoGarantias.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlesGarantias.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmOpcionesGuardarGarantias.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmGarantiasTOTAL.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmGarantiasSobreSISTEMA.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AbrirGarantias.cpp
)
