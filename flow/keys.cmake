target_sources(og_flow PRIVATE ${CMAKE_CURRENT_LIST_DIR}/keys.cpp)
