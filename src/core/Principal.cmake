# Game types, extras dealing and typology (engine); counter formatting (model).
target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TiposJuego.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Reintegros.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tipologia.cpp
)
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AgruparDigitos.cpp
)
