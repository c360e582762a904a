# Every download, over libcurl, and the wait that keeps the windows painted
# and deaf while a blocking call (a download, a disk's sync) runs apart
# (model layer: QtCore's event loop).
find_package(CURL 7.87 REQUIRED GLOBAL)
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Descarga.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EsperarSinEntrada.cpp
)
target_link_libraries(zephalin_model PRIVATE CURL::libcurl)
