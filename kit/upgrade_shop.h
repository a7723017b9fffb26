#pragma once
// Stand-in for the mission kit's upgrade shop: raises the selected vehicle's engine, speed or
// brake level by one per purchase, up to a configured maximum, paying the price of the next level.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace og {

class Registry;
class Text;

class UpgradeShop : public Component {
 public:
  /// Highest level any of the three can reach.
  int maxLevel = 3;
  /// Price of reaching level i + 1 from level i.
  std::vector<int> prices{500, 1000, 2000};
  /// Labels showing each current level ("2/3"); optional.
  Ref<Text> engineLevel;
  Ref<Text> speedLevel;
  Ref<Text> brakeLevel;
  /// Shown when the money is short.
  Ref<SceneObject> notEnoughMoney;

  void start() override { refresh(); }
  void UpgradeEngine();
  void UpgradeSpeed();
  void UpgradeBrake();

 private:
  void upgrade(const std::string& key, const char* what);
  void refresh();
};

void registerUpgradeShopComponents(Registry& r);

}  // namespace og
