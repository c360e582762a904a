add_zephalin_test(test_basefile_opciones_guardar SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmOpcionesGuardar_t.cpp
  LIBS zephalin_windows WINDOWS)
target_compile_definitions(test_basefile_opciones_guardar PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
