# Plain-text bet-file writer (model layer).
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EscritorApuestas.cpp
)
