# The main window.
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmPrincipal.h
  ${CMAKE_CURRENT_LIST_DIR}/frmPrincipal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmPrincipalSeleccion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmPrincipalMenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CeldaNumero.h
  ${CMAKE_CURRENT_LIST_DIR}/CeldaNumero.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmPrincipalCalcular.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmPrincipalBase.cpp
)
