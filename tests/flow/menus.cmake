og_add_test(test_flow_menus
  ${CMAKE_CURRENT_LIST_DIR}/level_select_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loading_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_scenes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_screen_test.cpp
  LIBS og_flow og_kit)
og_add_test(test_flow_menu_replay ${CMAKE_CURRENT_LIST_DIR}/menu_replay_test.cpp LIBS og_game)
