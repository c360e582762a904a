# core/ reaches no folder built on it (only core/ and lang/ headers).
add_test(NAME core_incluye_solo_core_y_lang
  COMMAND ${CMAKE_COMMAND} -DCARPETA_SRC=${PROJECT_SOURCE_DIR}/src -P ${PROJECT_SOURCE_DIR}/cmake/ComprobarCapaCore.cmake)
