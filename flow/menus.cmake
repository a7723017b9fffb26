# Level lists, level loaders, result screens, entry menu and statistics.
target_sources(og_flow PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/delete_all.cpp
  ${CMAKE_CURRENT_LIST_DIR}/family_complete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/giris.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kapatyeni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kontrol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_loader_dozer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_loader_forklift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_loader_traktor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_loader_vinc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_loading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_select_forklift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_select_traktor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_select_vinc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_register.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sistem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statistics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/store_links.cpp
  ${CMAKE_CURRENT_LIST_DIR}/success.cpp
  ${CMAKE_CURRENT_LIST_DIR}/success_forklift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/success_traktor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/success_vinc.cpp
)
