add_zephalin_test(test_grupos_apuestas SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TextoGrupoApuestas_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FicheroGrupoApuestas_t.cpp
  LIBS zephalin_model)
target_compile_definitions(test_grupos_apuestas PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
add_zephalin_test(test_grupos_apuestas_ventanas WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltroGRUPOSApuestas_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltroVALORACIONES_t.cpp
  LIBS zephalin_windows)
target_compile_definitions(test_grupos_apuestas_ventanas PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
