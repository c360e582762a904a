# Ticket printing: the QR requests and the ticket texts belong to the model,
# the ticket picture, the QR pictures and the window to the windows layer.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET GLOBAL libqrencode)
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PeticionQR.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextoQR.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApuestasMultiples.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextoAjustado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImagenBoleto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClsQrCode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmImprimir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmImprimirEjecucion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AbrirImprimir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlesImpresion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmImprimirMultiple.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmImprimirInformePDF.cpp
)
target_link_libraries(zephalin_windows PUBLIC PkgConfig::QRENCODE)
