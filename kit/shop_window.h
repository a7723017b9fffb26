#pragma once
// Stand-in for the mission kit's shop window: per item kind a price list, lock overlays and price
// labels; the window that offers one item, filled in by the garage before it is shown; and the
// purchase, which pays from "Coins", marks the item owned and fitted and takes its lock off.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "progress/keys.h"

namespace og {

class Registry;
class Text;

class ShopWindow : public Component {
 public:
  std::vector<int> hornPrices;
  std::vector<int> guardPrices;
  std::vector<int> exhaustPrices;
  std::vector<Ref<SceneObject>> hornLocks;
  std::vector<Ref<SceneObject>> guardLocks;
  std::vector<Ref<SceneObject>> exhaustLocks;
  std::vector<Ref<Text>> hornPriceLabels;
  std::vector<Ref<Text>> guardPriceLabels;
  std::vector<Ref<Text>> exhaustPriceLabels;
  /// The purchase offer, shown by the garage for an item not owned yet.
  Ref<SceneObject> window;
  /// Shown instead of buying when the money is short.
  Ref<SceneObject> notEnoughMoney;

  // The item on offer.
  int truckIndex = 0;
  int itemIndex = 0;
  /// Shop numbering: horn 1, guard 2, exhaust 4.
  int itemKind = 0;

  /// One kind's lists.
  struct Lists {
    std::vector<int>& prices;
    std::vector<Ref<SceneObject>>& locks;
    std::vector<Ref<Text>>& priceLabels;
  };
  Lists lists(keys::GarageItem kind);

  /// Buys the item on offer when the money covers its price, else shows `notEnoughMoney`.
  void Buy();
  /// Hides the window and the short-money notice.
  void Close();
};

void registerShopWindowComponents(Registry& r);

}  // namespace og
