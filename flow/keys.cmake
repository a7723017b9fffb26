# The key module is its own small library: the platform's kit stand-ins store the game's level
# keys too, and must not link the whole game-flow library (that would make a cycle).
add_library(og_flow_keys STATIC ${CMAKE_CURRENT_LIST_DIR}/keys.cpp)
target_link_libraries(og_flow_keys PRIVATE og_warnings)
target_link_libraries(og_flow PUBLIC og_flow_keys)
