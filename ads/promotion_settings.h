#pragma once
// Where the four promotion pictures come from and how they may be fetched: the "promotion"
// section of the settings file, held by the engine's services once read.

#include <array>
#include <string>

#include "platform/net/download.h"

namespace og {

class Engine;

struct PromotionSettings {
  std::array<std::string, 4> images;  ///< one address per slot; "" leaves the slot's placeholder
  DownloadOptions download;
  int maxSide = 4096;                 ///< larger pictures are refused
};

/// The settings of `engine`, read from the content's settings file the first time.
PromotionSettings& promotionSettings(Engine& engine);

}  // namespace og
