# Every window opened in English against the same window in Spanish, with
# the reports it writes and the file dialogs it opens; and every save of the
# program made over a file that is there.
add_zephalin_test(test_lang_ventanas_ingles WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/VentanasEnIngles_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuardarSobreFichero_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AbridoresVentanas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformesYDialogos.cpp
  LIBS zephalin_windows zephalin_testsupport_red)
target_compile_definitions(test_lang_ventanas_ingles PRIVATE
  ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data" ZEPHALIN_FUENTES="${PROJECT_SOURCE_DIR}/src")
