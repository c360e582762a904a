target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContadorGruposApuestas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EvaluadorFiltros.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MotorFiltros.cpp
)
