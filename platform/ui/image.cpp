#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/ui_assets.h"

namespace og {

void Image::draw(const WidgetFrame& f) {
  const Texture* tex = texture.empty() || !f.assets ? nullptr : f.assets->texture(texture, engine().log);
  float fill = std::clamp(fillAmount, 0.f, 1.f);
  UiRect r = f.rect;
  r.size.x *= fill;
  f.emit(r, color * stateTint(), tex, Vec4(0.f, 0.f, fill, 1.f));
}

}  // namespace og
