#include "garage/settings.h"

#include "garage/settings_loader.h"
#include "platform/audio/sound_emitter.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/camera.h"
#include "platform/render/quality_settings.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"
#include "progress/keys.h"

namespace og {

namespace {

bool isOn(const Ref<Toggle>& t) { return t.get() && t->isOn; }

int flag(bool on) { return on ? keys::kFlagOn : 0; }

}  // namespace

void Settings::start() {
  PrefStore& prefs = *engine().prefs;
  // Restoring may run the controls' change handlers; they store the same values again.
  const auto restore = [&](Ref<Toggle>& t, const std::string& key) {
    if (Toggle* tg = t.get()) tg->setIsOn(prefs.getInt(key) == keys::kFlagOn);
  };
  restore(AmbientSound, keys::ambientSound());
  restore(Shaft, keys::shaft());
  restore(amplifyColor, keys::amplifyColor());
  showQuality();
  if (Dropdown* d = resolutionDrop.get()) d->setValue(prefs.getInt(keys::resolution()));
}

void Settings::Set_AmbientSound() { startRoutine("AmbiantSound_Save", AmbiantSound_Save()); }
void Settings::Set_Shaft() { startRoutine("Shaft_Save", Shaft_Save()); }
void Settings::Set_AmplifyColor() { startRoutine("amplifyColor_Save", amplifyColor_Save()); }

// The saves wait for the end of the frame so that the toggle's new state is in place.
Routine Settings::AmbiantSound_Save() {
  co_await endOfFrame();
  const bool on = isOn(AmbientSound);
  engine().prefs->setInt(keys::ambientSound(), flag(on));
  SettingsLoader* loader = scene().findFirst<SettingsLoader>();
  if (SoundEmitter* s = loader ? loader->AmbiantSound.get() : nullptr) {
    if (on)
      s->play();
    else
      s->stop();
  }
}

Routine Settings::Shaft_Save() {
  co_await endOfFrame();
  engine().prefs->setInt(keys::shaft(), flag(isOn(Shaft)));
  UpdateSettings();
}

Routine Settings::amplifyColor_Save() {
  co_await endOfFrame();
  engine().prefs->setInt(keys::amplifyColor(), flag(isOn(amplifyColor)));
  UpdateSettings();
}

void Settings::UpdateSettings() {
  SettingsLoader* loader = scene().findFirst<SettingsLoader>();
  if (!loader) return;
  PrefStore& prefs = *engine().prefs;
  applyImageEffects(loader->mainCamera.get(), prefs.getInt(keys::shaft()) == keys::kFlagOn,
                    prefs.getInt(keys::amplifyColor()) == keys::kFlagOn);
}

void Settings::SetQualityLevel() {
  Dropdown* d = qualityDrop.get();
  if (!d) return;
  engine().prefs->setInt(keys::quality(), d->value);
  QualitySettings::of(engine()).setQualityLevel(d->value, false);
}

// The menu's quality buttons switch the level behind the drop-down's back: it shows the level in
// force, and choosing it again stores it as the page's own choice.
void Settings::showQuality() {
  Dropdown* d = qualityDrop.get();
  const int level = QualitySettings::of(engine()).level();
  if (!d) return;
  if (d->value != level) d->setValue(level);
  PrefStore& prefs = *engine().prefs;
  if (prefs.getInt(keys::quality()) != level) prefs.setInt(keys::quality(), level);
}

void Settings::update() { showQuality(); }

void Settings::SetResolution() {
  if (Dropdown* d = resolutionDrop.get()) engine().prefs->setInt(keys::resolution(), d->value);
}

}  // namespace og
