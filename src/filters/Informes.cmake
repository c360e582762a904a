target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InformeEliminadas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeFiltros.cpp
)
