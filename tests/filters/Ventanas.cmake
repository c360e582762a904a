add_zephalin_test(test_filters_ventanas WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmAciertos_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltros_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltrosCuentas_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeEliminadas_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeFiltros_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltrosRango_t.cpp
  LIBS zephalin_windows zephalin_filtros_literal)
target_compile_definitions(test_filters_ventanas PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
target_include_directories(test_filters_ventanas PRIVATE ${PROJECT_SOURCE_DIR}/tests/ui/main)
