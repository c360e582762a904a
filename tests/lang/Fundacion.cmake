add_zephalin_test(test_lang_idioma SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LectorINI_t.cpp
  LIBS zephalin_model WINDOWS)
