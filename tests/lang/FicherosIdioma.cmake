# The shipped language files against the sources, the caption table and the
# windows that read them.
add_zephalin_test(test_lang_ficheros WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FicherosIdioma_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TablaCaptions_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TablaCaptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VentanasTraducibles.cpp
  LIBS zephalin_windows)
target_compile_definitions(test_lang_ficheros PRIVATE
  ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data" ZEPHALIN_FUENTES="${PROJECT_SOURCE_DIR}/src")
