add_zephalin_test(test_filters_groups_ventanas WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltroGRURELACIONADOS_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltroPOSICIONES_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltroGRUPOSENTRELIMITES_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GruposEnLaBase_t.cpp
  LIBS zephalin_windows zephalin_filtros_literal)
