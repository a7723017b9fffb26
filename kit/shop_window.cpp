/*
 * Sells one garage item at a time. The offer is described by three plain fields, truck, item and
 * kind, which must be set before Buy runs; Buy maps the kind to its lists, charges the coins if
 * the item is not owned, stores it as fitted and closes the window. Coins, ownership and fitting
 * live in the preference store, so the component keeps no purchase state of its own.
 */
#include "kit/shop_window.h"

#include <string>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"

namespace og {

namespace {

void setShown(const Ref<SceneObject>& o, bool shown) {
  if (SceneObject* obj = o.get()) obj->setActive(shown);
}

}  // namespace

// Returns references to this component's own vectors, so the result must not outlive it. Exhaust
// leaves the switch and shares the final return, which gives the function a result on each path.
ShopWindow::Lists ShopWindow::lists(keys::GarageItem kind) {
  switch (kind) {
    case keys::GarageItem::Horn: return {hornPrices, hornLocks, hornPriceLabels};
    case keys::GarageItem::Guard: return {guardPrices, guardLocks, guardPriceLabels};
    case keys::GarageItem::Exhaust: break;
  }
  return {exhaustPrices, exhaustLocks, exhaustPriceLabels};
}

// The kind and the index are both checked before anything is written, so a refused offer leaves
// the store as it was and the window open.
void ShopWindow::Buy() {
  const keys::GarageItem* kind = keys::garageItemOfNumber(itemKind);
  if (!kind) {
    logLine("mission kit stand-in: item kind " + std::to_string(itemKind) + " is not sold here");
    return;
  }
  Lists l = lists(*kind);
  // The price list decides which items exist: with 3 prices, indices 0 to 2 can be bought and 3 is
  // refused.
  if (itemIndex < 0 || itemIndex >= static_cast<int>(l.prices.size())) {
    logLine("mission kit stand-in: no " + std::string(keys::garageItemName(*kind)) + " " +
            std::to_string(itemIndex) + " in the price list");
    return;
  }
  PrefStore& prefs = *engine().prefs;
  const std::string ownedKey = keys::owned(*kind, truckIndex, itemIndex);
  // An item already owned is fitted again without paying twice.
  if (prefs.getInt(ownedKey) != keys::kFlagOn) {
    const int price = l.prices[static_cast<size_t>(itemIndex)];
    const int money = prefs.getInt(keys::coins());
    // Holding exactly the price is enough. With a price of 500, 499 coins are refused and 500
    // leave 0.
    if (money < price) {
      logLine("mission kit stand-in: " + std::to_string(price) + " coins needed, " + std::to_string(money) + " held");
      setShown(notEnoughMoney, true);
      return;
    }
    prefs.setInt(keys::coins(), money - price);
    prefs.setInt(ownedKey, keys::kFlagOn);
  }
  prefs.setInt(keys::fitted(*kind, truckIndex), itemIndex);
  // Checked apart from the price index because the lock list may be shorter than the price list;
  // such an item is still sold, with no overlay to hide.
  if (itemIndex < static_cast<int>(l.locks.size())) setShown(l.locks[static_cast<size_t>(itemIndex)], false);
  Close();
}

// Hides the notice as well, so one left from a refused purchase does not stay up after the window
// goes.
void ShopWindow::Close() {
  setShown(window, false);
  setShown(notEnoughMoney, false);
}

void registerShopWindowComponents(Registry& r) {
  r.add<ShopWindow>("ShopWindow")
      .field("hornPrices", &ShopWindow::hornPrices)
      .field("guardPrices", &ShopWindow::guardPrices)
      .field("exhaustPrices", &ShopWindow::exhaustPrices)
      .field("hornLocks", &ShopWindow::hornLocks)
      .field("guardLocks", &ShopWindow::guardLocks)
      .field("exhaustLocks", &ShopWindow::exhaustLocks)
      .field("hornPriceLabels", &ShopWindow::hornPriceLabels)
      .field("guardPriceLabels", &ShopWindow::guardPriceLabels)
      .field("exhaustPriceLabels", &ShopWindow::exhaustPriceLabels)
      .field("window", &ShopWindow::window)
      .field("notEnoughMoney", &ShopWindow::notEnoughMoney)
      .field("truckIndex", &ShopWindow::truckIndex)
      .field("itemIndex", &ShopWindow::itemIndex)
      .field("itemKind", &ShopWindow::itemKind)
      .op("Buy", &ShopWindow::Buy)
      .op("Close", &ShopWindow::Close);
}

}  // namespace og
