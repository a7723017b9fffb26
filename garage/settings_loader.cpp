/*
 * Turns the stored sound, sun-shaft and bloom flags into running state when the scene starts,
 * looking up the tagged camera if none is set. The settings page calls applyImageEffects again
 * after its effect toggles change.
 */
#include "garage/settings_loader.h"

#include "platform/audio/sound_emitter.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "progress/keys.h"

namespace og {

void applyImageEffects(Camera* camera, bool sunShafts, bool bloom) {
  if (!camera) return;
  if (auto* s = camera->object().getComponent<SunShafts>()) s->setEnabled(sunShafts);
  if (auto* b = camera->object().getComponent<Bloom>()) b->setEnabled(bloom);
}

void SettingsLoader::start() {
  PrefStore& prefs = *engine().prefs;
  if (SoundEmitter* s = AmbiantSound.get()) {
    if (prefs.getInt(keys::ambientSound()) == keys::kFlagOn)
      s->play();
    else
      s->stop();
  }
  // The camera found is kept in the field, because the settings page later takes it from there.
  if (!mainCamera.get())
    if (SceneObject* o = scene().findWithTag("MainCamera")) mainCamera = o->getComponent<Camera>();
  applyImageEffects(mainCamera.get(), prefs.getInt(keys::shaft()) == keys::kFlagOn,
                    prefs.getInt(keys::amplifyColor()) == keys::kFlagOn);
}

}  // namespace og
