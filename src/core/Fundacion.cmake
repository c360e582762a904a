target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Combinatoria.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EsperarAparte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FiltrarTecla.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Anfitrion.cpp
)
