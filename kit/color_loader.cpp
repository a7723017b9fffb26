/*
 * Paints a vehicle's body at start with the table colour whose index the preferences hold for its
 * carID, going through material() to find the renderer.
 */
#include "kit/color_loader.h"

#include <string>

#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "progress/keys.h"

namespace og {

std::vector<Vec4> ColorLoader::defaultColors() {
  return {
      {0.93f, 0.72f, 0.10f, 1.f},  // construction yellow
      {0.80f, 0.12f, 0.10f, 1.f},  // red
      {0.12f, 0.32f, 0.75f, 1.f},  // blue
      {0.15f, 0.55f, 0.22f, 1.f},  // green
      {0.95f, 0.95f, 0.95f, 1.f},  // white
      {0.12f, 0.12f, 0.13f, 1.f},  // black
      {0.95f, 0.45f, 0.08f, 1.f},  // orange
      {0.55f, 0.57f, 0.60f, 1.f},  // grey
  };
}

// The fallback lookup runs on each call and is not stored back in `body`.
Material* ColorLoader::material() {
  MeshRenderer* r = body.get();
  if (!r) r = object().getComponent<MeshRenderer>();
  return r ? &r->material() : nullptr;
}

void ColorLoader::start() {
  const int id = engine().prefs->getInt(keys::truckColor(carID));
  // The index comes from the store and the table from content, so they may not fit: with the eight
  // default colours 0 to 7 pass, while 8 or -1 is logged and paints nothing.
  if (id < 0 || id >= static_cast<int>(colors.size())) {
    logLine("colour " + std::to_string(id) + " is not in the table; the body keeps its paint");
    return;
  }
  if (Material* m = material()) m->color = colors[static_cast<size_t>(id)];
}

void registerColorLoaderComponents(Registry& r) {
  r.add<ColorLoader>("ColorLoader")
      .field("carID", &ColorLoader::carID)
      .field("colors", &ColorLoader::colors)
      .field("body", &ColorLoader::body);
}

}  // namespace og
