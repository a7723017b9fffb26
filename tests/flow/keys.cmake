og_add_test(test_flow_keys ${CMAKE_CURRENT_LIST_DIR}/keys_test.cpp LIBS og_flow)
