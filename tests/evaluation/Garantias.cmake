add_zephalin_test(test_evaluation_garantias SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Garantias_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_evaluation_garantias_ventana WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmGarantiasTOTAL_t.cpp
  LIBS zephalin_windows)
add_zephalin_test(test_evaluation_garantias_sistema WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmGarantiasSobreSISTEMA_t.cpp
  LIBS zephalin_windows)
