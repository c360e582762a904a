add_zephalin_test(test_reduction_ventanas WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmVentanaProceso_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmReduccion_t.cpp
  LIBS zephalin_windows)
