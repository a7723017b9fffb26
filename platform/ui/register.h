#pragma once
// Declares the interface's component types to the content registry.

namespace og {

class Registry;

/// Adds Canvas, RectWidget, Text, Image, RawImage, Button, Toggle, Dropdown and Slider.
void registerUiComponents(Registry& r);

}  // namespace og
