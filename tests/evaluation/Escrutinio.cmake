add_zephalin_test(test_evaluation_escrutinio SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Escrutinio_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MultiEscrutinio_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_evaluation_escrutinio_ventanas WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmEscrutarSimple_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAnalisis_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VistaPrincipal_t.cpp
  LIBS zephalin_windows)
target_compile_definitions(test_evaluation_escrutinio_ventanas PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
add_zephalin_test(test_evaluation_premios WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FicheroPremios_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmCalculadoraPremios_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMultiEscrutinio_t.cpp
  LIBS zephalin_windows zephalin_testsupport_red)
target_compile_definitions(test_evaluation_premios PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
