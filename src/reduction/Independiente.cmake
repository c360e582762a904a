target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Independiente.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IndependienteCobertura.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmReductorIndependiente.cpp
)
