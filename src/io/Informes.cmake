target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InformeTexto.cpp
)
