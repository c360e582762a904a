target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Escrutinio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SorteoAleatorio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalisisApuestas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MultiEscrutinio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalculoPremios.cpp
)
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InformeTexto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FicheroPremios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsultaSorteos.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VistaPrincipal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConectarEscrutinio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmEscrutarSimple.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmAnalisis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmCalculadoraPremios.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmMultiEscrutinio.cpp
)
# The multi-file scrutiny is one popcount per bet-draw pair: use the
# instruction rather than the library routine where the processor has it.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/MultiEscrutinio.cpp
    TARGET_DIRECTORY zephalin_engine PROPERTIES COMPILE_OPTIONS "-mpopcnt")
endif()
