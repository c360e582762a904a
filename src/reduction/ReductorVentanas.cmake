target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmVentanaProceso.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmReduccion.cpp
)
