# The loading screen and the kit's level-select screen. Both store the game's level keys, which
# only the game's key module spells.
target_sources(og_kit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/loading_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kit_level_select.cpp
)
target_link_libraries(og_kit PRIVATE og_flow_keys)
