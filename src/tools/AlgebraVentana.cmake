target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmAlgebra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AbrirAlgebra.cpp
)
