add_zephalin_test(test_filters_grupos_ventana WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltroGRUPOS_t.cpp
  LIBS zephalin_windows zephalin_filtros_literal)
