/*
 * Applies menu choices to the scene and the engine. At start the stored ads flag sets whether the
 * advertising object is active. The sky buttons share one lookup by material name, and the quality
 * buttons differ only in the level they pass.
 */
#include "menus/kontrol.h"

#include "progress/keys.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/material.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_world.h"

namespace og {

void kontrol::start() {
  // Only the value 1, which giris::noads writes, counts as removed; the key is read at start and
  // not again.
  const bool adsRemoved = engine().prefs->getInt(keys::ads()) == 1;
  if (adsRemoved) {
    log().game("reklamlar kaldırıldı");
    if (SceneObject* o = reklamlar.get()) o->setActive(false);
  } else {
    if (SceneObject* o = reklamlar.get()) o->setActive(true);
    log().game("reklamlar devamediyor");
  }
}

// An empty name, or one findMaterial has no result for, keeps the current sky.
void kontrol::setSky(const std::string& material) {
  if (material.empty()) return;
  if (auto m = findMaterial(engine(), material)) scene().system<RenderWorld>().setSkyMaterial(std::move(m));
}

void kontrol::skydegis() { setSky(bir); }
void kontrol::skydegis2() { setSky(iki); }
void kontrol::skydegis3() { setSky(uc); }

void kontrol::yuksek() { QualitySettings::of(engine()).setQualityLevel(2, true); }
void kontrol::orta() { QualitySettings::of(engine()).setQualityLevel(1, true); }
void kontrol::lows() { QualitySettings::of(engine()).setQualityLevel(0, true); }

}  // namespace og
