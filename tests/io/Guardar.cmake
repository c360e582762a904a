add_zephalin_test(test_io_guardar SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GuardarFichero_t.cpp
  LIBS zephalin_model WINDOWS)
# Saves through their windows while the disk holds them: a test of its own,
# each case waiting a second for its slow disk.
add_zephalin_test(test_io_guardar_ventanas SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GuardarFicheroVentanas_t.cpp
  LIBS zephalin_windows WINDOWS)
