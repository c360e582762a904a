# Draw statistics: the history reader and the counters (engine), the window.
target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EstadisticasSorteos.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmEstadisticas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AbrirHerramientas.cpp
)
