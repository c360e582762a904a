add_library(zephalin_filtros_literal STATIC
  ${CMAKE_CURRENT_LIST_DIR}/FiltrosLiteral.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApoyoFiltros.cpp
)
target_include_directories(zephalin_filtros_literal PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zephalin_filtros_literal PUBLIC zephalin_engine)

add_zephalin_test(motor_filtros_diferencial_t
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MotorFiltrosDiferencial_t.cpp
  LIBS zephalin_filtros_literal zephalin_engine)

add_zephalin_test(motor_filtros_t
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MotorFiltros_t.cpp
  LIBS zephalin_filtros_literal zephalin_engine)
