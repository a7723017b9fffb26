/*
 * Fills one raw image per slot with a downloaded picture. Start launches a routine that passes the
 * bytes through download, a probe that is given maxSide, and decoding. The texture is assigned
 * last, so every early exit leaves the image as it was.
 */
#include "ads/change_image.h"

#include "ads/promotion_settings.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/net/download.h"
#include "platform/render/image_probe.h"
#include "platform/render/texture.h"
#include "platform/ui/raw_image.h"

namespace og {

template <int Slot>
void PromotionSlot<Slot>::awake() {
  img = object().getComponent<RawImage>();
}

template <int Slot>
void PromotionSlot<Slot>::start() {
  startRoutine("Fetch", fetch());
}

template <int Slot>
Routine PromotionSlot<Slot>::fetch() {
  const PromotionSettings& settings = promotionSettings(engine());
  // Slots count from 1 and the array from 0: slot 4 reads images[3].
  const std::string& address = settings.images[Slot - 1];
  if (address.empty()) {
    logLine("no address set for promotion picture " + std::to_string(Slot) + "; the placeholder stays");
    co_return;
  }
  download_ = Download::start(address, settings.download);
  // Each slot waits on its own transfer, so a slow server holds up only its own slot.
  co_await until([this] { return download_->poll(); });
  if (download_->state() != DownloadState::Done) {
    logLine("promotion picture " + std::to_string(Slot) + " not fetched: " + download_->error());
    download_.reset();
    co_return;
  }
  const std::vector<uint8_t> body = download_->takeBody();
  download_.reset();
  const ImageProbe probe = probeImage(body.data(), body.size(), settings.maxSide);
  if (!probe.ok) {
    logLine("promotion picture " + std::to_string(Slot) + " refused: " + probe.error);
    co_return;
  }
  std::string error;
  std::shared_ptr<Texture> texture = Texture::fromEncoded(body.data(), body.size(), &error);
  // Looked up after the wait, as the image may be gone by then; that case ends without a log line.
  RawImage* image = img.get();
  if (!texture || !image) {
    if (!texture) logLine("promotion picture " + std::to_string(Slot) + " refused: " + error);
    co_return;
  }
  image->texture = std::move(texture);
  image->setNativeSize();
}

// The member bodies live in this file, so each slot the header declares extern must be
// instantiated here.
template class PromotionSlot<1>;
template class PromotionSlot<2>;
template class PromotionSlot<3>;
template class PromotionSlot<4>;

}  // namespace og
