# Calcular's engine part: candidates, filtering, survivors, generate to disk.
target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Calculo.cpp
)
