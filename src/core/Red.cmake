# What every download shares (model layer: QtNetwork).
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PlazoDescarga.cpp
)
