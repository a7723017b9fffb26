#pragma once
// Shows a banner at the top of the screen while its scene runs.

#include <memory>

#include "kit/ad_sdk.h"
#include "platform/core/component.h"

namespace og {

class banner : public Component {
 private:
  bool reklamDurumu = false;               // kept from the design; nothing reads it
  std::unique_ptr<BannerView> reklamObjesi;

 public:
  void start() override;
  void onDestroy() override;
  const BannerView* view() const { return reklamObjesi.get(); }
};

}  // namespace og
