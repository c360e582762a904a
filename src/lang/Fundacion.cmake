target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Windows1252.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LectorINI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Idioma.cpp
)
