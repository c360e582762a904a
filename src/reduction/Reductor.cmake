target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RangoCombinaciones.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VecindarioCandidatas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Reductor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReductorVoraz.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReductorSecuencial.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AjustarApuestas.cpp
)
# The first-fit's pending-target scan is one popcount per target: use the
# instruction rather than the library routine where the processor has it.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/ReductorSecuencial.cpp ${CMAKE_CURRENT_LIST_DIR}/ReductorVoraz.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VecindarioCandidatas.cpp TARGET_DIRECTORY zephalin_engine PROPERTIES COMPILE_OPTIONS "-mpopcnt")
endif()
