target_sources(og_flow PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/time_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parking_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parking_trigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trigger_front_back.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collision_count.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collision_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collision_item_car.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flash_light.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/checkpoint_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/checkpoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kargo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mission_register.cpp)
