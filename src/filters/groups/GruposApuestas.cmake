# Bet groups and valuations: the text reader of a group is engine work, the
# group's XML file belongs to the model, the two settings windows to the windows.
target_sources(zephalin_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextoGrupoApuestas.cpp
)
target_sources(zephalin_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FicheroGrupoApuestas.cpp
)
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/VentanaDiezGrupos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltroGRUPOSApuestas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmFiltroVALORACIONES.cpp
)
