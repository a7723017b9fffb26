#pragma once
// The interface's own pictures, drawn from vector shapes so the game ships no icon files. Names,
// as an Image's `texture` gives them:
//   ui:round      a white disc: the corners of rounded panels and round buttons
//   ui:dial       an instrument face: a ring with major and minor ticks over 270 degrees
//   ui:compass    a full ring of ticks every 10 degrees (the slew readout)
//   icon:NAME     a white symbol on clear ground, tinted by the Image's colour (iconNames())
// Pictures are square, premultiplied by nothing: white with coverage in alpha.

#include <string>
#include <vector>

#include "platform/render/texture_kit.h"

namespace og {

/// True when `name` is a generated interface picture's name ("ui:" or "icon:").
bool isUiArtName(const std::string& name);
/// Draws the named picture; false with a reason in `error` for an unknown name.
bool drawUiArt(const std::string& name, Image& out, std::string& error);
/// Every icon's name, without the "icon:" prefix.
std::vector<std::string> iconNames();

}  // namespace og
