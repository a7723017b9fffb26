/*
 * Raises one of three stored levels of the selected vehicle per purchase. Three button handlers
 * build the key for their level from the stored truck index and pass it to one shared routine,
 * which checks the limits, takes the coins, stores the new level and redraws the labels. The
 * levels are read from the preference store each time, so nothing here needs resetting when
 * another truck is selected.
 */
#include "kit/upgrade_shop.h"

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"
#include "progress/keys.h"

namespace og {

namespace {
int truck(const PrefStore& p) { return p.getInt(keys::truckId()); }
}  // namespace

void UpgradeShop::UpgradeEngine() { upgrade(keys::engine(truck(*engine().prefs)), "engine"); }
void UpgradeShop::UpgradeSpeed() { upgrade(keys::speed(truck(*engine().prefs)), "speed"); }
void UpgradeShop::UpgradeBrake() { upgrade(keys::brake(truck(*engine().prefs)), "brake"); }

// The word in `what` goes into the log alone; `key` decides which level is raised.
void UpgradeShop::upgrade(const std::string& key, const char* what) {
  PrefStore& prefs = *engine().prefs;
  const int level = prefs.getInt(key);
  // The shorter of maxLevel and the price list ends the upgrades, and a negative stored level is
  // refused too, which keeps the index below valid.
  if (level < 0 || level >= maxLevel || level >= static_cast<int>(prices.size())) {
    logLine(std::string("mission kit stand-in: ") + what + " is at its highest level");
    return;
  }
  // The current level indexes the price of the next one. With the default prices, level 1 costs
  // 1000 to leave, so 1500 coins become 500 and the level becomes 2.
  const int price = prices[static_cast<size_t>(level)];
  const int money = prefs.getInt(keys::coins());
  if (money < price) {
    logLine("mission kit stand-in: " + std::to_string(price) + " coins needed, " + std::to_string(money) + " held");
    if (SceneObject* o = notEnoughMoney.get()) o->setActive(true);
    return;
  }
  prefs.setInt(keys::coins(), money - price);
  prefs.setInt(key, level + 1);
  refresh();
}

// Redraws all three labels from the store; an unset label is skipped. It runs at start and after a
// purchase, not when the selected truck changes.
void UpgradeShop::refresh() {
  const PrefStore& prefs = *engine().prefs;
  const int t = truck(prefs);
  const auto show = [&](Ref<Text>& label, const std::string& key) {
    if (Text* l = label.get()) l->text = std::to_string(prefs.getInt(key)) + "/" + std::to_string(maxLevel);
  };
  show(engineLevel, keys::engine(t));
  show(speedLevel, keys::speed(t));
  show(brakeLevel, keys::brake(t));
}

void registerUpgradeShopComponents(Registry& r) {
  r.add<UpgradeShop>("UpgradeShop")
      .field("maxLevel", &UpgradeShop::maxLevel)
      .field("prices", &UpgradeShop::prices)
      .field("engineLevel", &UpgradeShop::engineLevel)
      .field("speedLevel", &UpgradeShop::speedLevel)
      .field("brakeLevel", &UpgradeShop::brakeLevel)
      .field("notEnoughMoney", &UpgradeShop::notEnoughMoney)
      .op("UpgradeEngine", &UpgradeShop::UpgradeEngine)
      .op("UpgradeSpeed", &UpgradeShop::UpgradeSpeed)
      .op("UpgradeBrake", &UpgradeShop::UpgradeBrake)
      .check([](const UpgradeShop& s) -> std::string {
        // With 2 prices and a maxLevel of 3, level 2 would be the last one sold while its label
        // still read "2/3".
        return static_cast<int>(s.prices.size()) < s.maxLevel ? "prices needs one entry per level up to maxLevel" : "";
      });
}

}  // namespace og
