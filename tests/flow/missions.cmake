og_add_test(test_flow_missions
  ${CMAKE_CURRENT_LIST_DIR}/parking_manager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collision_items_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/triggers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/checkpoints_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_manager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/objectives_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time_text_test.cpp
  LIBS og_flow)
og_add_test(test_flow_vinc_scene ${CMAKE_CURRENT_LIST_DIR}/vinc_scene_test.cpp LIBS og_game)
