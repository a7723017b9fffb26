og_add_test(test_flow_campaign ${CMAKE_CURRENT_LIST_DIR}/campaign_test.cpp LIBS og_game)
