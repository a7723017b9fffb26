target_sources(og_kit PRIVATE ${CMAKE_CURRENT_LIST_DIR}/first_run.cpp)
