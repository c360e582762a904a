# The windows of the related groups, the positions and the groups between limits.
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltroGRURELACIONADOS.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltroPOSICIONES.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltroGRUPOSENTRELIMITES.cpp
)
