add_zephalin_test(test_core_anfitrion SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Anfitrion_t.cpp
  LIBS zephalin_engine)
# A phase by stretches answers whether a stop cut it short: a call that
# ignores the answer does not build.
add_test(NAME Anfitrion.PorTramosAnswerCannotBeIgnored
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -Werror=unused-result -I${PROJECT_SOURCE_DIR}/src
          ${CMAKE_CURRENT_LIST_DIR}/PorTramosSinRespuesta.cpp)
set_tests_properties(Anfitrion.PorTramosAnswerCannotBeIgnored PROPERTIES
  PASS_REGULAR_EXPRESSION "PorTramosSinRespuesta.cpp:[0-9]+:[0-9]+: error: ignoring return value")
