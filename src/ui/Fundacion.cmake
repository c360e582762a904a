target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ServicioMensajes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServicioDialogos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreguntaEscribir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServicioEscritorio.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TraducirFormulario.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TraduccionesQt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AbrirEnEditor.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FiltroTeclado.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BloqueoCerrar.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EjecutorTrabajo.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogoSoloVolver.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AnchoCaja.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnchoTitulo.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SitioFijo.cpp
)
