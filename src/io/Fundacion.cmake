target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CarpetaPrograma.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigImpresion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuardarFichero.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RazonSistema.cpp
)
