target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ServicioImpresora.cpp
)
