#pragma once
// Exhausts, guards and horns: the three kinds work alike, so each component is one template
// instantiated per kind.
//
// ItemModel (T_Exhaust, T_Guard, T_Horn), on the vehicle model: shows the fitted item of its
// vehicle at start. ItemSelection (T_ExhaustSelection, ...), on the garage page: prices and
// locks from the shop window; selecting fits an owned item, or previews an unowned one and opens
// the shop window on it.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "progress/keys.h"

namespace og {

class ShopWindow;

template <keys::GarageItem K>
class ItemModel : public Component {
 public:
  /// The vehicle index this model stands for.
  int carID = 0;
  /// One object per item.
  std::vector<Ref<SceneObject>> items;

  /// Shows the stored fitted item.
  void start() override;
  /// Hides every item, then shows or hides item `id`; an id outside the list leaves all hidden.
  void setItem(int id, bool state);
};

template <keys::GarageItem K>
class ItemSelection : public Component {
 public:
  /// The model worked on; looked up again in the scene before each use.
  Ref<ItemModel<K>> model;

  void start() override;
  /// Shows each lock, then hides those of the items the model's vehicle owns.
  void UpdateLocks();
  /// Button handler for item `id`.
  void select(int id);

 private:
  Ref<ShopWindow> tShop;
};

using T_Exhaust = ItemModel<keys::GarageItem::Exhaust>;
using T_Guard = ItemModel<keys::GarageItem::Guard>;
using T_Horn = ItemModel<keys::GarageItem::Horn>;
using T_ExhaustSelection = ItemSelection<keys::GarageItem::Exhaust>;
using T_GuardSelection = ItemSelection<keys::GarageItem::Guard>;
using T_HornSelection = ItemSelection<keys::GarageItem::Horn>;

extern template class ItemModel<keys::GarageItem::Exhaust>;
extern template class ItemModel<keys::GarageItem::Guard>;
extern template class ItemModel<keys::GarageItem::Horn>;
extern template class ItemSelection<keys::GarageItem::Exhaust>;
extern template class ItemSelection<keys::GarageItem::Guard>;
extern template class ItemSelection<keys::GarageItem::Horn>;

}  // namespace og
