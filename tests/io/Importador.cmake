add_zephalin_test(test_io_importador SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ImportarFicheroApuestas_t.cpp
  LIBS zephalin_model)
add_zephalin_test(test_io_ficheroasd SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FicheroASD_t.cpp
  LIBS zephalin_model)
