target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/frmComprobarVersion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAcercaDe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAutor.cpp
)
string(TIMESTAMP ZEPHALIN_FECHA "%d/%m/%Y")
# The version text and the build's release date, shown by the about and update windows.
target_compile_definitions(zephalin_windows PRIVATE
  ZEPHALIN_VERSION_TEXTO="${PROJECT_VERSION}" ZEPHALIN_FECHA_TEXTO="${ZEPHALIN_FECHA}")
