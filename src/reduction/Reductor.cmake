target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RangoCombinaciones.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VecindarioCandidatas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Reductor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReductorVoraz.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReductorSecuencial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AjustarApuestas.cpp
)
