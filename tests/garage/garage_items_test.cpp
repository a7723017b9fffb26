// Exhausts, guards and horns: the fitted item on the model, locks from ownership, selecting owned
// and unowned items, and buying through the shop window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage/garage_items.h"
#include "kit/first_run.h"
#include "kit/shop_window.h"
#include "tests/support/scene_rig.h"

namespace og {
namespace {

using test::shown;

// Each open() builds a new scene over the same stored values, so a second call plays a later visit
// to the garage. It also sets the component pointers anew, so one copied before the call must not
// be used after it. Without a window, shop stays null in a fresh fixture and windowShown() can't
// be called.
struct Garage : ::testing::Test {
  test::SceneRig rig{"Garage"};
  ShopWindow* shop = nullptr;
  T_Exhaust* exhaust = nullptr;
  T_Guard* guard = nullptr;
  T_Horn* horn = nullptr;
  T_ExhaustSelection* exhausts = nullptr;
  T_GuardSelection* guards = nullptr;
  T_HornSelection* horns = nullptr;

  // A garage for vehicle 0 with three items of each kind; `withShop` false leaves the window out.
  void open(bool withShop = true, bool firstRun = false) {
    Scene& s = rig.newScene("Garage");
    // Everything up to endLoad() belongs to one load, so the components can be given their lists
    // and prices before the frame below runs them.
    s.beginLoad();
    if (firstRun) rig.object("FirstRun").addComponent<FirstRunValues>();
    if (withShop) {
      shop = &rig.object("Shop").addComponent<ShopWindow>();
      shop->exhaustPrices = {0, 300, 800};
      shop->guardPrices = {0, 200, 400};
      shop->hornPrices = {0, 100, 150};
      shop->exhaustLocks = rig.objects("ExhaustLock", 3);
      shop->guardLocks = rig.objects("GuardLock", 3);
      shop->hornLocks = rig.objects("HornLock", 3);
      shop->exhaustPriceLabels = rig.labels("ExhaustPrice", 3);
      // The window and the money notice start hidden, so finding one shown means that a selection
      // or a purchase opened it.
      shop->window = &rig.object("Window", false);
      shop->notEnoughMoney = &rig.object("NotEnoughMoney", false);
    }
    SceneObject& model = rig.object("Truck");
    exhaust = &model.addComponent<T_Exhaust>();
    exhaust->items = rig.objects("Exhaust", 3);
    guard = &model.addComponent<T_Guard>();
    guard->items = rig.objects("Guard", 3);
    horn = &model.addComponent<T_Horn>();
    horn->items = rig.objects("Horn", 3);
    SceneObject& page = rig.object("Page");
    exhausts = &page.addComponent<T_ExhaustSelection>();
    guards = &page.addComponent<T_GuardSelection>();
    horns = &page.addComponent<T_HornSelection>();
    s.endLoad();
    rig.frame();
  }
  bool windowShown() const { return shop->window->activeSelf(); }
};

TEST_F(Garage, ModelShowsTheStoredItemAndNoneOutOfRange) {
  struct Case {
    int stored;
    std::vector<bool> shownItems;
  };
  // With three items the valid indices are 0 to 2; 3 and -1 lie just outside and must show no
  // item, with no fallback to item 0.
  for (const Case& c : {Case{0, {true, false, false}}, Case{2, {false, false, true}},
                        Case{3, {false, false, false}}, Case{-1, {false, false, false}}}) {
    SCOPED_TRACE(c.stored);
    // Stored before open(), because the model takes its item from the store when the scene starts.
    rig.prefs->setInt("0ExhaustID", c.stored);
    open();
    EXPECT_EQ(shown(exhaust->items), c.shownItems);
  }
}

TEST_F(Garage, FirstRunOwnershipHidesItemZerosLock) {
  open(true, true);
  // The first-run values land in the same start as the locks: reopen as the next visit would.
  open();
  // Item 0 is owned after the first run, so its lock is hidden; items 1 and 2 stay locked.
  EXPECT_EQ(shown(shop->exhaustLocks), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(shown(shop->guardLocks), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(shown(shop->hornLocks), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(shop->exhaustPriceLabels[1]->text, "300");
  EXPECT_EQ(shop->exhaustPriceLabels[2]->text, "800");
}

TEST_F(Garage, LocksFollowTheModelsVehicle) {
  // The number before the kind is the vehicle and the one after it the item; a stored 3 means
  // owned. Vehicle 5 owns exhaust 2 and vehicle 0 owns exhaust 1.
  rig.prefs->setInt("5Exhaust2", 3);
  rig.prefs->setInt("0Exhaust1", 3);
  open();
  EXPECT_EQ(shown(shop->exhaustLocks), (std::vector<bool>{true, false, true}));
  exhaust->carID = 5;
  // The locks are worked out again on this call, now for vehicle 5: the hidden lock moves from
  // item 1 to item 2.
  exhausts->UpdateLocks();
  EXPECT_EQ(shown(shop->exhaustLocks), (std::vector<bool>{true, true, false}));
}

TEST_F(Garage, SelectingAnOwnedItemFitsAndStoresIt) {
  rig.prefs->setInt("0Exhaust2", 3);
  open();
  // Opened by hand to show that selecting an owned item also closes a window left open by an
  // earlier offer.
  shop->window->setActive(true);
  exhausts->select(2);
  EXPECT_EQ(shown(exhaust->items), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(rig.getInt("0ExhaustID"), 2);
  EXPECT_FALSE(windowShown());
}

TEST_F(Garage, SelectingAnUnownedItemPreviewsAndOffersIt) {
  rig.prefs->setInt("0Exhaust0", 3);
  open();
  exhaust->carID = 0;
  exhausts->select(1);
  EXPECT_EQ(shown(exhaust->items), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(rig.getInt("0ExhaustID"), 0) << "a preview stores nothing";
  EXPECT_TRUE(windowShown());
  // The selection fills in vehicle, item and kind, which Buy() later works from. Exhausts are kind
  // 4, guards 2 and horns 1.
  EXPECT_EQ(shop->truckIndex, 0);
  EXPECT_EQ(shop->itemIndex, 1);
  EXPECT_EQ(shop->itemKind, 4);

  guards->select(2);
  EXPECT_EQ(shop->itemKind, 2);
  EXPECT_EQ(shown(guard->items), (std::vector<bool>{false, false, true}));
  horns->select(1);
  EXPECT_EQ(shop->itemKind, 1);
  EXPECT_EQ(shop->itemIndex, 1);

  open();  // the next visit shows what is fitted, not the preview
  EXPECT_EQ(shown(exhaust->items), (std::vector<bool>{true, false, false}));
}

TEST_F(Garage, PurchaseWithEnoughAndTooLittleMoney) {
  struct Case {
    int coins;
    bool bought;
  };
  for (Case c : {Case{1000, true}, Case{300, true}, Case{299, false}}) {
    SCOPED_TRACE(c.coins);
    // Clears what the case before bought; otherwise exhaust 1 would already be owned and cost
    // nothing.
    rig.prefs->deleteAll();
    rig.prefs->setInt("Coins", c.coins);
    open();
    exhausts->select(1);
    shop->Buy();
    // At a price of 300, 1000 coins leave 700, exactly 300 leave 0, and 299 are refused and stay
    // 299.
    EXPECT_EQ(rig.getInt("Coins"), c.bought ? c.coins - 300 : c.coins);
    EXPECT_EQ(rig.getInt("0Exhaust1"), c.bought ? 3 : 0);
    EXPECT_EQ(rig.getInt("0ExhaustID"), c.bought ? 1 : 0);
    EXPECT_EQ(shop->exhaustLocks[1]->activeSelf(), !c.bought);
    // A purchase closes the window; a refusal leaves it open with the notice shown.
    EXPECT_EQ(windowShown(), !c.bought);
    EXPECT_EQ(shop->notEnoughMoney->activeSelf(), !c.bought);

    open();
    EXPECT_EQ(shown(exhaust->items)[1], c.bought) << "fitted at the next garage start";
  }
}

TEST_F(Garage, BuyingEachKindUsesItsOwnKeysAndPrices) {
  rig.prefs->setInt("Coins", 1000);
  open();
  // Both items are bought in one visit, so the second purchase must use the kind and item of its
  // own selection and not those left by the first.
  guards->select(2);
  shop->Buy();
  horns->select(1);
  shop->Buy();
  EXPECT_EQ(rig.getInt("Coins"), 1000 - 400 - 100);
  EXPECT_EQ(rig.getInt("0Guard2"), 3);
  EXPECT_EQ(rig.getInt("0GuardID"), 2);
  EXPECT_EQ(rig.getInt("0Horn1"), 3);
  EXPECT_EQ(rig.getInt("0HornID"), 1);
  // No exhaust was chosen, so its fitted item must still read 0.
  EXPECT_EQ(rig.getInt("0ExhaustID"), 0);
  EXPECT_FALSE(shop->guardLocks[2]->activeSelf());
  EXPECT_FALSE(shop->hornLocks[1]->activeSelf());
}

TEST_F(Garage, ShopRefusesWhatItDoesNotSell) {
  rig.prefs->setInt("Coins", 1000);
  open();
  struct Case {
    int kind;
    int item;
  };
  // Kinds 0 and 3 are not among the kinds sold (1, 2 and 4). Items 3 and -1 lie outside the three
  // exhausts.
  for (Case c : {Case{0, 1}, Case{3, 1}, Case{4, 3}, Case{4, -1}}) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.item));
    shop->itemKind = c.kind;
    shop->itemIndex = c.item;
    shop->Buy();
    EXPECT_EQ(rig.getInt("Coins"), 1000);
  }
  // Counting the keys also catches an ownership or fitted entry written by a refused purchase,
  // which the coin check would miss.
  EXPECT_EQ(rig.prefs->keys().size(), 1u) << "nothing but the money in the store";
}

TEST_F(Garage, AnOwnedItemIsNotPaidTwice) {
  rig.prefs->setInt("Coins", 1000);
  rig.prefs->setInt("0Exhaust2", 3);
  open();
  // Filled in directly, because selecting an owned item would fit it at once and never get as far
  // as Buy().
  shop->truckIndex = 0;
  shop->itemIndex = 2;
  shop->itemKind = 4;
  shop->Buy();
  EXPECT_EQ(rig.getInt("Coins"), 1000);
  // Buy() still fits the owned item, just without taking coins.
  EXPECT_EQ(rig.getInt("0ExhaustID"), 2);
}

TEST_F(Garage, WithoutAShopWindowSelectingDoesNothing) {
  rig.prefs->setInt("0Exhaust1", 3);
  open(false);
  // Item 1 is owned and item 2 is not, so both the fitting and the offering side of select() are
  // tried without a window.
  exhausts->select(1);
  exhausts->select(2);
  EXPECT_EQ(rig.getInt("0ExhaustID"), 0);
  EXPECT_EQ(shown(exhaust->items), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace og
