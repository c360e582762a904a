# The game-type catalogue, an XML file read through the XML layer (model).
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CatalogoTiposJuego.cpp
)
