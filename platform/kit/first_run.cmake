# The first-run values are spelled through the game's key module.
target_sources(og_kit PRIVATE ${CMAKE_CURRENT_LIST_DIR}/first_run.cpp)
target_link_libraries(og_kit PRIVATE og_flow_keys)
