add_zephalin_test(test_ui_servicios SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Servicios_t.cpp
  LIBS zephalin_windows WINDOWS)
add_zephalin_test(test_ui_traducirformulario SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TraducirFormulario_t.cpp
  LIBS zephalin_windows WINDOWS)
add_zephalin_test(test_ui_teclado SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FiltroTeclado_t.cpp
  LIBS zephalin_windows WINDOWS)
add_zephalin_test(test_ui_cajas_no_numericas SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CajasNoNumericas_t.cpp
  LIBS zephalin_windows WINDOWS)
# The X primary selection exists only on an X server: this test starts an Xvfb
# of its own, whatever platform the others run on, and is skipped without one.
add_executable(test_ui_seleccion_x ${CMAKE_CURRENT_LIST_DIR}/SeleccionPrimariaX_t.cpp)
target_link_libraries(test_ui_seleccion_x PRIVATE zephalin_windows zephalin_testsupport Qt6::Test GTest::gtest)
add_test(NAME SeleccionPrimariaX COMMAND test_ui_seleccion_x)
set_tests_properties(SeleccionPrimariaX PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120
  ENVIRONMENT "LANG=es_ES.UTF-8;LC_ALL=C.UTF-8;${ZEPHALIN_TEST_ENV_SANITIZER}")
# Qt's own file dialog, driven a key and a click at a time; a start of the
# program of its own (ArranqueDialogo) for what the dialogs remember from one
# run to the next.
add_executable(test_ui_dialogo_qt_arranque ${CMAKE_CURRENT_LIST_DIR}/ArranqueDialogo.cpp)
target_link_libraries(test_ui_dialogo_qt_arranque PRIVATE zephalin_windows zephalin_testsupport Qt6::Test GTest::gtest)
add_zephalin_test(test_ui_dialogo_qt SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DialogoDeQt_t.cpp
  LIBS zephalin_windows WINDOWS)
add_dependencies(test_ui_dialogo_qt test_ui_dialogo_qt_arranque)
target_compile_definitions(test_ui_dialogo_qt PRIVATE
  ZEPHALIN_ARRANQUE_DIALOGO="$<TARGET_FILE:test_ui_dialogo_qt_arranque>")
add_zephalin_test(test_ui_dialogo_qt_carpeta SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DialogoDeQtCarpeta_t.cpp
  LIBS zephalin_windows WINDOWS)
