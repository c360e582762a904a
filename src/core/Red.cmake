# What every download shares (model layer: QtNetwork).
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlazoDescarga.cpp
)
# The wait that keeps the windows painted and deaf while a blocking call
# runs apart (model layer: QtCore's event loop).
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EsperarSinEntrada.cpp
)
