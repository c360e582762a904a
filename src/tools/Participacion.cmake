# The participation card of a syndicate: the ticket it may be laid over and
# its window.
target_sources(zephalin_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BoletoParticipacion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmParticipacion.cpp
)
