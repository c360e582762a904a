target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Escrutinio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SorteoAleatorio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalisisApuestas.cpp
)
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InformeTexto.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VistaPrincipal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmEscrutarSimple.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAnalisis.cpp
)
