/*
 * Gathers the registration of the garage and shop components, so that one call covers the whole
 * set; a component added to the kit needs its own call here.
 */
#include "kit/garage_kit.h"

#include "kit/color_loader.h"
#include "kit/drive_train.h"
#include "kit/money_counter.h"
#include "kit/shop_window.h"
#include "kit/upgrade_shop.h"
#include "kit/vehicle_horn.h"
#include "kit/vehicle_selector.h"

namespace og {

void registerGarageKitComponents(Registry& r) {
  registerShopWindowComponents(r);
  registerMoneyCounterComponents(r);
  registerUpgradeShopComponents(r);
  registerVehicleSelectorComponents(r);
  registerColorLoaderComponents(r);
  registerVehicleHornComponents(r);
  registerDriveTrainComponents(r);
}

}  // namespace og
