# The XML layer shared by the system's files, and the base file.
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DocumentoXML.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FiltrosXML.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseXML.cpp
)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/DocumentoXML.cpp PROPERTIES
  COMPILE_DEFINITIONS ZEPHALIN_VERSION_TEXTO="${PROJECT_VERSION}")
