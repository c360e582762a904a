add_zephalin_test(test_core_descarga SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Descarga_t.cpp
  LIBS zephalin_model zephalin_testsupport_red)
# Its own executable: it replaces the allocator of the whole program.
add_zephalin_test(test_core_descarga_sin_memoria SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DescargaSinMemoria_t.cpp
  LIBS zephalin_model zephalin_testsupport_red)
# Its own executable: it puts a name lookup of its own before the C library's.
add_zephalin_test(test_core_descarga_nombres SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DescargaNombres_t.cpp
  LIBS zephalin_model zephalin_testsupport_red ${CMAKE_DL_LIBS})
