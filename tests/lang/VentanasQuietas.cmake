# Every window of the opener registry walked through the states a player can
# set, in both languages: nothing moves, every text reads whole.
add_zephalin_test(test_lang_ventanas_quietas WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/VentanasQuietas_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VentanasQuietasEstados.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AbridoresVentanas.cpp
  LIBS zephalin_windows)
target_compile_definitions(test_lang_ventanas_quietas PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
