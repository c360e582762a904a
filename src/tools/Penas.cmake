# Syndicates: the syndicate data and its file (model), the window and its
# opener.
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Penas.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmPenas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AbrirPenas.cpp
)
