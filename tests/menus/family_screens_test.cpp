// The family screens are registered under the names the family table gives them, each name on the
// template of its own family (a swapped column would send one family's buttons to another's keys).
#include <gtest/gtest.h>

#include <typeindex>

#include "menus/family_level_loader.h"
#include "menus/family_level_select.h"
#include "menus/family_result.h"
#include "menus/menu_register.h"
#include "platform/content/registry.h"

namespace og {
namespace {

struct Named {
  const char* name;
  std::type_index type;
};

TEST(FamilyScreens, EachNameOfTheTableIsRegisteredOnItsFamilysTemplate) {
  using enum keys::FamilyId;
  Registry r;
  registerMenuComponents(r);
  const Named cases[] = {
      {"LevelSelectvinc", typeid(FamilyLevelSelect<Crane>)},
      {"LevelSelectForklift", typeid(FamilyLevelSelect<Forklift>)},
      {"LevelSelectTraktor", typeid(FamilyLevelSelect<Tractor>)},
      {"Success", typeid(FamilyResult<Dozer>)},
      {"successvinc", typeid(FamilyResult<Crane>)},
      {"successforklift", typeid(FamilyResult<Forklift>)},
      {"SuccessTraktor", typeid(FamilyResult<Tractor>)},
      {"LevelLoaderDozer", typeid(FamilyLevelLoader<Dozer>)},
      {"LevelLoadervinc", typeid(FamilyLevelLoader<Crane>)},
      {"LevelLoader", typeid(FamilyLevelLoader<Crane, 1>)},
      {"LevelLoaderForklift", typeid(FamilyLevelLoader<Forklift>)},
      {"LevelLoaderTraktor", typeid(FamilyLevelLoader<Tractor>)},
  };
  for (const Named& c : cases) {
    SCOPED_TRACE(c.name);
    const TypeInfo* info = r.find(c.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, c.type);
  }
  EXPECT_EQ(r.find(""), nullptr) << "the dozer's empty level-select column registers nothing";
}

}  // namespace
}  // namespace og
