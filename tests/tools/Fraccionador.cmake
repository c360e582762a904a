add_zephalin_test(test_tools_fraccionar SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Fraccionar_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_tools_fraccionador_ventanas WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmFraccionador_t.cpp
  LIBS zephalin_windows)
target_compile_definitions(test_tools_fraccionador_ventanas PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
