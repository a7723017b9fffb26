#pragma once
// Kit shapes by name, so prefabs stay data: a mesh name is the shape followed by key=value
// pairs, a value being one number or numbers joined by commas, e.g.
//   "bevelBox size=2.4,1.7,1.7 bevel=0.08"
//   "taperBox size0=0.6,0.56 size1=0.5,0.5 length=6.2 wall=0.04 chamfer=0.08"
//   "extrude outline=0,0,1.7,0,1.7,1.6,0,1.6 holes=0.2,0.8,1.5,1.4 depth=0.05"
// Keys left out take the shape's defaults; unknown shapes or keys and bad numbers are errors.

#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace og {

/// True when the first word of `name` is a kit shape.
bool isKitShape(const std::string& name);
/// Builds the named shape; false with a reason in `error` when the name is malformed.
bool makeKitMesh(const std::string& name, MeshData& out, std::string& error);
/// The shape names with their keys and defaults, one line each (for error messages and docs).
std::vector<std::string> kitShapeHelp();

}  // namespace og
