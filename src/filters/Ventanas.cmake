target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltros.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AbridoresFiltros.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAciertos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IntercambioAciertos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VentanaFiltro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FilaCuentas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelFiguras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConectarFiltros.cpp
)
