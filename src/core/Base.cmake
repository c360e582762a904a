target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Comprobador.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeneradorAleatorio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeerEntero.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LiberarMemoria.cpp
)
