add_zephalin_test(test_participacion WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmParticipacion_t.cpp
  LIBS zephalin_windows)
