/*
 * Keeps the garage's fitted items, price labels and locks in step with the preferences, once per
 * item kind K. A selection finds the shop window and the scene's model, checks ownership under the
 * model's carID and has the model show the item. An owned item is stored as fitted; an unowned one
 * is handed to the shop window. UpdateLocks and select do nothing until start has found that
 * window.
 */
#include "garage/garage_items.h"

#include <string>

#include "kit/shop_window.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/text.h"

namespace og {

namespace {

bool owns(const Engine& e, keys::GarageItem kind, int truck, int item) {
  return e.prefs->getInt(keys::owned(kind, truck, item)) == keys::kFlagOn;
}

}  // namespace

template <keys::GarageItem K>
void ItemModel<K>::start() {
  setItem(engine().prefs->getInt(keys::fitted(K, carID)), true);
}

template <keys::GarageItem K>
void ItemModel<K>::setItem(int id, bool state) {
  for (Ref<SceneObject>& o : items)
    if (SceneObject* obj = o.get()) obj->setActive(false);
  // Everything is hidden by now, so with 3 items both -1 and 3 end with none shown.
  if (id < 0 || id >= static_cast<int>(items.size())) return;
  if (SceneObject* obj = items[static_cast<size_t>(id)].get()) obj->setActive(state);
}

template <keys::GarageItem K>
void ItemSelection<K>::start() {
  tShop = scene().findFirst<ShopWindow>();
  if (ShopWindow* shop = tShop.get()) {
    ShopWindow::Lists l = shop->lists(K);
    // Stops at the shorter list: 4 labels with 3 prices leave the last label as it was.
    for (size_t i = 0; i < l.priceLabels.size() && i < l.prices.size(); ++i)
      if (Text* t = l.priceLabels[i].get()) t->text = std::to_string(l.prices[i]);
  }
  UpdateLocks();
}

template <keys::GarageItem K>
void ItemSelection<K>::UpdateLocks() {
  model = scene().findFirst<ItemModel<K>>();
  ShopWindow* shop = tShop.get();
  ItemModel<K>* m = model.get();
  if (!shop || !m) return;
  ShopWindow::Lists l = shop->lists(K);
  // The position in the shop's lists doubles as the item id in the ownership key.
  for (size_t i = 0; i < l.prices.size() && i < l.locks.size(); ++i) {
    SceneObject* lock = l.locks[i].get();
    if (!lock) continue;
    lock->setActive(true);
    if (owns(engine(), K, m->carID, static_cast<int>(i))) lock->setActive(false);
  }
}

template <keys::GarageItem K>
void ItemSelection<K>::select(int id) {
  ShopWindow* shop = tShop.get();
  if (!shop) return;
  if (!model.get()) model = scene().findFirst<ItemModel<K>>();
  if (!model.get()) return;
  const bool owned = owns(engine(), K, model->carID, id);
  model = scene().findFirst<ItemModel<K>>();
  ItemModel<K>* m = model.get();
  if (!m) return;
  m->setItem(id, true);
  if (owned) {
    engine().prefs->setInt(keys::fitted(K, m->carID), id);
    // An earlier preview of an unowned item may have left the window open.
    if (SceneObject* w = shop->window.get()) w->setActive(false);
    return;
  }
  // A preview: nothing is stored until the shop window sells it.
  shop->truckIndex = m->carID;
  shop->itemIndex = id;
  shop->itemKind = static_cast<int>(K);
  // Opened last, once it holds the vehicle, item and kind to sell.
  if (SceneObject* w = shop->window.get()) w->setActive(true);
}

// The template bodies live in this source file, so the header's extern declarations link only
// against these lines. A new kind needs its pair in both places.
template class ItemModel<keys::GarageItem::Exhaust>;
template class ItemModel<keys::GarageItem::Guard>;
template class ItemModel<keys::GarageItem::Horn>;
template class ItemSelection<keys::GarageItem::Exhaust>;
template class ItemSelection<keys::GarageItem::Guard>;
template class ItemSelection<keys::GarageItem::Horn>;

}  // namespace og
