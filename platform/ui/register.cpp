/*
 * Tells the content registry which interface components exist, the names content uses for their
 * fields and the operations it can call on them. Simple widgets are registered in one chain; the
 * pressable controls first pass their builder through selectableFields, which adds the four fields
 * they share, and then add their own. Names given here are what content refers to, so renaming a
 * C++ member leaves content working as long as the string stays.
 */
#include "platform/ui/register.h"

#include "platform/content/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_widget.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_assets.h"



namespace og {

namespace {
// The colour tints every control shares; T::member types are spelled so the builder deduces them.
template <class T>
TypeBuilder<T>& selectableFields(TypeBuilder<T>& b) {
  // The `template` keyword is needed because the type of `b` depends on T. `&T::interactable` is a
  // pointer to a member of the base Selectable; with the value type given, it can convert to a
  // pointer to a member of T.
  return b.template field<bool>("interactable", &T::interactable)
      .template field<Vec4>("normalColor", &T::normalColor)
      .template field<Vec4>("pressedColor", &T::pressedColor)
      .template field<Vec4>("disabledColor", &T::disabledColor);
}
}  // namespace

void registerUiComponents(Registry& r) {
  // These two checks serve the fields tagged ContentName::Texture and ContentName::Font below.
  // They capture nothing and get the engine as an argument, so the assets are looked up when a
  // name is checked, not at registration.
  r.setNameCheck(ContentName::Texture, [](Engine& engine, const std::string& file) { return uiAssets(engine).textureProblem(file); });
  r.setNameCheck(ContentName::Font, [](Engine& engine, const std::string& name) { return uiAssets(engine).fontProblem(name); });
  r.add<Canvas>("Canvas").field("referenceResolution", &Canvas::referenceResolution).field("sortingOrder", &Canvas::sortingOrder);
  r.add<RectWidget>("RectWidget")
      .field("anchorMin", &RectWidget::anchorMin)
      .field("anchorMax", &RectWidget::anchorMax)
      .field("position", &RectWidget::position)
      .field("size", &RectWidget::size)
      .field("pivot", &RectWidget::pivot);
  // Only `font` is tagged for the font check; `text` is free text. `alignment` is an enum whose
  // names come from EnumNames<TextAnchor>.
  r.add<Text>("Text")
      .field("text", &Text::text)
      .field("font", &Text::font, ContentName::Font)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("raycastTarget", &Text::raycastTarget);
  r.add<Image>("Image")
      .field("texture", &Image::texture, ContentName::Texture)
      .field("color", &Image::color)
      .field("fillAmount", &Image::fillAmount)
      .field("cornerRadius", &Image::cornerRadius)
      .field("raycastTarget", &Image::raycastTarget);
  // `texture` has no field because it is a live pointer that code sets at run time.
  r.add<RawImage>("RawImage")
      .field("color", &RawImage::color)
      .field("uvRect", &RawImage::uvRect)
      .field("raycastTarget", &RawImage::raycastTarget)
      .op("SetNativeSize", &RawImage::setNativeSize);

  // Kept in a variable because selectableFields takes a non-const reference, which cannot bind to
  // a temporary.
  auto button = r.add<Button>("Button");
  selectableFields(button)
      .field("onPress", &Button::onPress)
      .field("onRelease", &Button::onRelease)
      .field("onClick", &Button::onClick);
  // SetIsOn goes through the setter, so it updates the graphic and fires onValueChanged, which a
  // plain write to `isOn` does not.
  auto toggle = r.add<Toggle>("Toggle");
  selectableFields(toggle)
      .field("isOn", &Toggle::isOn)
      .field("graphic", &Toggle::graphic)
      .field("onValueChanged", &Toggle::onValueChanged)
      .op("SetIsOn", &Toggle::setIsOn);
  auto dropdown = r.add<Dropdown>("Dropdown");
  selectableFields(dropdown)
      .field("options", &Dropdown::options)
      .field("value", &Dropdown::value)
      .field("captionText", &Dropdown::captionText)
      .field("itemFontSize", &Dropdown::itemFontSize)
      .field("itemColor", &Dropdown::itemColor)
      .field("itemTextColor", &Dropdown::itemTextColor)
      .field("selectedItemColor", &Dropdown::selectedItemColor)
      .field("onValueChanged", &Dropdown::onValueChanged)
      .op("SetValue", &Dropdown::setValue)
      .op("Show", &Dropdown::show)
      .op("Hide", &Dropdown::hide);
  // `value` is stored as given; Slider::awake brings it into the range.
  auto slider = r.add<Slider>("Slider");
  selectableFields(slider)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("value", &Slider::value)
      .field("direction", &Slider::direction)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("onValueChanged", &Slider::onValueChanged)
      .op("SetValue", &Slider::setValue);
}

}  // namespace og
