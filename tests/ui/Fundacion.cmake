add_zephalin_test(test_ui_servicios SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Servicios_t.cpp
  LIBS zephalin_windows WINDOWS)
add_zephalin_test(test_ui_traducirformulario SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TraducirFormulario_t.cpp
  LIBS zephalin_windows WINDOWS)
add_zephalin_test(test_ui_teclado SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FiltroTeclado_t.cpp
  LIBS zephalin_windows WINDOWS)
