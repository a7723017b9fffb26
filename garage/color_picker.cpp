#include "garage/color_picker.h"

#include <string>

#include "kit/color_loader.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/material.h"
#include "progress/keys.h"

namespace og {

void ColorPicker::SetColor(int id) {
  // Storing an id the table cannot show would leave the vehicle painted one way and saved another.
  if (id < 0 || id >= static_cast<int>(Colors.size())) {
    logLine("colour " + std::to_string(id) + " is not in the table; nothing changed");
    return;
  }
  PrefStore& prefs = *engine().prefs;
  prefs.setInt(keys::truckColor(prefs.getInt(keys::truckId())), id);
  SceneObject* player = scene().findWithTag("Player");
  ColorLoader* loader = player ? player->getComponentInChildren<ColorLoader>() : nullptr;
  if (Material* m = loader ? loader->material() : nullptr) m->color = Colors[static_cast<size_t>(id)];
}

}  // namespace og
