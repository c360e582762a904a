add_zephalin_test(test_evaluation_garantias SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Garantias_t.cpp
  LIBS zephalin_engine)
add_zephalin_test(test_evaluation_garantias_ventana WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmGarantiasTOTAL_t.cpp
  LIBS zephalin_windows)
target_compile_definitions(test_evaluation_garantias_ventana PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
add_zephalin_test(test_evaluation_garantias_sistema WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmGarantiasSobreSISTEMA_t.cpp
  LIBS zephalin_windows)
target_compile_definitions(test_evaluation_garantias_sistema PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
