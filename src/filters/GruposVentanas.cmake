# The number-groups window and what the group windows share.
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EntornoVentanaFiltro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VentanaGruposNumeros.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltroGRUPOS.cpp
)
