# Bet-file fractioning and the number-based bet generator: the split sizes and
# the drawing (engine), their windows.
target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Fraccionar.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmFraccionador.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmGeneradorApuestasNumeros.cpp
)
