#pragma once
// A promotion picture slot: at every start it downloads its picture (slot 1 to 4 of the
// settings) into the raw image beside it and sizes the image to the picture. A download that
// fails, or a body that is not a sane PNG or JPEG, leaves the slot's placeholder with one log line.

#include <memory>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/net/download.h"

namespace og {

class RawImage;

/// The four slot components differ only in the picture they fetch.
template <int Slot>
class PromotionSlot : public Component {
  static_assert(Slot >= 1 && Slot <= 4);

 public:
  Ref<RawImage> img;  ///< the raw image on the same object, found at wake-up

  void awake() override;
  void start() override;

 private:
  Routine fetch();
  std::unique_ptr<Download> download_;
};

using ChangeImage = PromotionSlot<1>;
using ChangeImage2 = PromotionSlot<2>;
using ChangeImage3 = PromotionSlot<3>;
using ChangeImage4 = PromotionSlot<4>;

extern template class PromotionSlot<1>;
extern template class PromotionSlot<2>;
extern template class PromotionSlot<3>;
extern template class PromotionSlot<4>;

}  // namespace og
