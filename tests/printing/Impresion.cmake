find_package(PkgConfig REQUIRED)
pkg_check_modules(ZBAR REQUIRED IMPORTED_TARGET GLOBAL zbar)
add_zephalin_test(test_printing_boleto WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ImagenBoleto_t.cpp
  LIBS zephalin_windows)
add_zephalin_test(test_printing_qr WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PeticionQR_t.cpp
  LIBS zephalin_windows PkgConfig::ZBAR zephalin_testsupport_red)
add_zephalin_test(test_printing_servicio_qr WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmImprimirServicioQR_t.cpp
  LIBS zephalin_windows PkgConfig::ZBAR zephalin_testsupport_red)
target_compile_definitions(test_printing_servicio_qr PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
add_zephalin_test(test_printing_frmimprimir WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmImprimir_t.cpp
  LIBS zephalin_windows PkgConfig::ZBAR)
target_compile_definitions(test_printing_frmimprimir PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
add_zephalin_test(test_printing_textos SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TextoQR_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApuestasMultiples_t.cpp
  LIBS zephalin_model)
add_zephalin_test(test_printing_ventanas WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmImprimirMultiple_t.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmImprimirInformePDF_t.cpp
  LIBS zephalin_windows)
# Its own executable: the process's font system holds one tall font only.
add_zephalin_test(test_printing_texto_ajustado SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TextoAjustado_t.cpp
  LIBS zephalin_windows Qt6::Test)
# Its own executable: the file-size limit it sets holds for the whole process.
add_zephalin_test(test_printing_guardar_pdf WINDOWS SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GuardarPDF_t.cpp
  LIBS zephalin_windows)
target_compile_definitions(test_printing_guardar_pdf PRIVATE ZEPHALIN_DATOS="${PROJECT_SOURCE_DIR}/data")
