# Every window opened in English against the same window in Spanish.
add_zephalin_test(test_lang_ventanas_ingles WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/VentanasEnIngles_t.cpp
  LIBS zephalin_windows)
target_compile_definitions(test_lang_ventanas_ingles PRIVATE
  ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data" ZEPHALIN_FUENTES="${PROJECT_SOURCE_DIR}/src")
