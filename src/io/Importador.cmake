# Bet-file importer: the byte reader belongs to the engine, the file and its
# messages to the model.
target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LectorApuestas.cpp
)
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ImportarFicheroApuestas.cpp
)
# The ASD (JSON) bet file: writer and reader (model layer).
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FicheroASD.cpp
)
