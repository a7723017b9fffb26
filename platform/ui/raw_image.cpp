#include "platform/ui/raw_image.h"

#include "platform/core/scene_object.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_widget.h"

namespace og {

void RawImage::setNativeSize() {
  RectWidget* rw = object().getComponent<RectWidget>();
  if (!texture || !rw) return;
  // The size must come out as the texture's size whatever the anchors span.
  rw->anchorMax = rw->anchorMin;
  rw->size = Vec2(float(texture->width()) * (uvRect.z - uvRect.x), float(texture->height()) * (uvRect.w - uvRect.y));
}

void RawImage::draw(const WidgetFrame& f) { f.emit(f.rect, color * stateTint(), texture.get(), uvRect); }

}  // namespace og
