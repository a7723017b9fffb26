# The first-run values go through the game's key module, so the kit links the game-flow library.
target_sources(og_kit PRIVATE ${CMAKE_CURRENT_LIST_DIR}/first_run.cpp)
target_link_libraries(og_kit PRIVATE og_flow)
