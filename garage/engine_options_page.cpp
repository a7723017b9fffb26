/*
 * Carries values between the page's controls and EngineOptions: start pushes the kept values into
 * whichever controls are set, and the setters each forward one new value. Resolution differs, as
 * an index is first turned into the text of a drop-down entry.
 */
#include "garage/engine_options_page.h"

#include <string>

#include "platform/app/engine_options.h"
#include "platform/core/engine.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace og {

void EngineOptionsPage::start() {
  // The controls' change handlers run again with the kept values, which stores them unchanged.
  const EngineOptions& o = EngineOptions::of(engine());
  // All four values are read before the first control is touched, since setting a control runs a
  // handler that writes to these same options.
  const bool vs = o.vsync(), fs = o.fullscreen();
  const float master = o.masterVolume(), music = o.musicVolume();
  if (Slider* s = masterVolume.get()) s->setValue(master);
  if (Slider* s = musicVolume.get()) s->setValue(music);
  if (Toggle* t = vsync.get()) t->setIsOn(vs);
  if (Toggle* t = fullscreen.get()) t->setIsOn(fs);
}

void EngineOptionsPage::SetMasterVolume(float volume) { EngineOptions::of(engine()).setMasterVolume(volume); }
void EngineOptionsPage::SetMusicVolume(float volume) { EngineOptions::of(engine()).setMusicVolume(volume); }
void EngineOptionsPage::SetVsync(bool on) { EngineOptions::of(engine()).setVsync(on); }
void EngineOptionsPage::SetFullscreen(bool on) { EngineOptions::of(engine()).setFullscreen(on); }

void EngineOptionsPage::ApplyResolution(int index) {
  const Dropdown* d = resolutionDrop.get();
  // With 3 entries, 0 to 2 pass. Refusing negatives here also keeps the cast to size_t below from
  // wrapping.
  if (!d || index < 0 || index >= static_cast<int>(d->options.size())) {
    logLine("no resolution entry " + std::to_string(index));
    return;
  }
  EngineOptions::of(engine()).setResolution(d->options[static_cast<size_t>(index)]);
}

}  // namespace og
