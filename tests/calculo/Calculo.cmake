add_zephalin_test(test_calculo SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Calculo_t.cpp
  LIBS zephalin_engine)
# Not a test: a driver for measuring the peak resident size (/usr/bin/time -v).
add_executable(calculo_memoria ${CMAKE_CURRENT_LIST_DIR}/CalculoMemoria.cpp)
target_link_libraries(calculo_memoria PRIVATE zephalin_engine)
