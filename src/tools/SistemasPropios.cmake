# Own systems: the mapping and percentage engine, the window and its opener.
target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SistemasPropios.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmSistemasPropios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AbrirSistemasPropios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImprimirSistemaPropio.cpp
)
