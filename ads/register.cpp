/*
 * Binds the type names used in content to the component classes, along with the fields content may
 * set and the operations it may call by name. A name changed here no longer matches content that
 * uses the old one.
 */
#include "ads/register.h"

#include "ads/banner.h"
#include "ads/change_image.h"
#include "ads/odullu.h"
#include "ads/odulluiki.h"
#include "ads/reklam_interstitial.h"
#include "ads/ron_src.h"
#include "kit/car_physics_controller.h"
#include "platform/content/registry.h"
#include "platform/ui/raw_image.h"

namespace og {

namespace {
// Each slot number is a class of its own, so the member pointer to img has to be taken per type.
template <class Slot>
void addSlot(Registry& r, const char* name) {
  r.add<Slot>(name).field("img", &Slot::img);
}
}  // namespace

void registerAdComponents(Registry& r) {
  r.add<banner>("banner");
  // ReklamAc takes a bool, unlike the other operations registered here, which take no argument.
  r.add<ReklamInterstitial>("ReklamInterstitial").op("YeniReklamAl", &ReklamInterstitial::YeniReklamAl).op("ReklamAc", &ReklamInterstitial::ReklamAc);
  r.add<odullu>("odullu").field("cars", &odullu::cars).op("ac", &odullu::ac).op("ceza", &odullu::ceza).op("YeniReklamAl", &odullu::YeniReklamAl);
  r.add<odulluiki>("odulluiki")
      .field("cars", &odulluiki::cars)
      .field("gir", &odulluiki::gir)
      .op("ac", &odulluiki::ac)
      .op("ceza", &odulluiki::ceza)
      .op("YeniReklamAl", &odulluiki::YeniReklamAl);
  r.add<RonSrc>("RonSrc");
  addSlot<ChangeImage>(r, "ChangeImage");
  addSlot<ChangeImage2>(r, "ChangeImage2");
  addSlot<ChangeImage3>(r, "ChangeImage3");
  addSlot<ChangeImage4>(r, "ChangeImage4");
}

}  // namespace og
