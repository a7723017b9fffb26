/*
 * Ties string names to the garage's component types, their fields and their operations. The
 * strings stand apart from the C++ names, so a member can be renamed without touching its string,
 * but the compiler cannot tell when a string no longer matches the one being looked up. The item
 * kinds share one helper, since they differ only in strings and template argument.
 */
#include "garage/register.h"

#include "garage/color_picker.h"
#include "garage/crane_options_page.h"
#include "garage/engine_options_page.h"
#include "garage/garage_items.h"
#include "garage/settings.h"
#include "garage/settings_loader.h"
#include "garage/upgrade_loader.h"
#include "platform/audio/sound_emitter.h"
#include "platform/content/registry.h"
#include "platform/render/camera.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace og {

namespace {

// Registers both halves of one kind. `list` names the model's items and `modelField` the
// selection's reference to that model; carID and UpdateLocks keep the same name for each kind.
template <keys::GarageItem K>
void addItemKind(Registry& r, const std::string& model, const std::string& list, const std::string& selection,
                 const std::string& modelField, const std::string& selectOp) {
  r.add<ItemModel<K>>(model).field("carID", &ItemModel<K>::carID).field(list, &ItemModel<K>::items);
  r.add<ItemSelection<K>>(selection)
      .field(modelField, &ItemSelection<K>::model)
      .op("UpdateLocks", &ItemSelection<K>::UpdateLocks)
      .op(selectOp, &ItemSelection<K>::select);
}

}  // namespace

// Handlers come in two shapes: those of Settings take no argument and read the control themselves,
// while those of the two options pages are given the new value or index.
void registerGarageComponents(Registry& r) {
  r.add<Settings>("Settings")
      .field("AmbientSound", &Settings::AmbientSound)
      .field("Shaft", &Settings::Shaft)
      .field("amplifyColor", &Settings::amplifyColor)
      .field("resolutionDrop", &Settings::resolutionDrop)
      .field("qualityDrop", &Settings::qualityDrop)
      .op("Set_AmbientSound", &Settings::Set_AmbientSound)
      .op("Set_Shaft", &Settings::Set_Shaft)
      .op("Set_AmplifyColor", &Settings::Set_AmplifyColor)
      .op("SetQualityLevel", &Settings::SetQualityLevel)
      .op("SetResolution", &Settings::SetResolution);
  // Settings has a resolutionDrop too, but its SetResolution only stores the index;
  // ApplyResolution here is what changes the window.
  r.add<EngineOptionsPage>("EngineOptionsPage")
      .field("masterVolume", &EngineOptionsPage::masterVolume)
      .field("musicVolume", &EngineOptionsPage::musicVolume)
      .field("vsync", &EngineOptionsPage::vsync)
      .field("fullscreen", &EngineOptionsPage::fullscreen)
      .field("resolutionDrop", &EngineOptionsPage::resolutionDrop)
      .op("SetMasterVolume", &EngineOptionsPage::SetMasterVolume)
      .op("SetMusicVolume", &EngineOptionsPage::SetMusicVolume)
      .op("SetVsync", &EngineOptionsPage::SetVsync)
      .op("SetFullscreen", &EngineOptionsPage::SetFullscreen)
      .op("ApplyResolution", &EngineOptionsPage::ApplyResolution);
  r.add<CraneOptionsPage>("CraneOptionsPage")
      .field("easySwing", &CraneOptionsPage::easySwing)
      .op("SetEasySwing", &CraneOptionsPage::SetEasySwing);
  // AmbiantSound is a sound emitter, and AmbientSound on Settings is a toggle. The spellings
  // differ, so neither string can stand in for the other.
  r.add<SettingsLoader>("SettingsLoader")
      .field("AmbiantSound", &SettingsLoader::AmbiantSound)
      .field("mainCamera", &SettingsLoader::mainCamera);
  r.add<UpgradeLoader>("UpgradeLoader")
      .field("enginePower", &UpgradeLoader::enginePower)
      .field("maxSpeed", &UpgradeLoader::maxSpeed)
      .field("brakeUpgrade", &UpgradeLoader::brakeUpgrade);
  r.add<ColorPicker>("ColorPicker").field("Colors", &ColorPicker::Colors).op("SetColor", &ColorPicker::SetColor);
  // The list and model-reference strings differ only in the case of their first letter, and both
  // are plain strings, so swapping arguments would still compile.
  addItemKind<keys::GarageItem::Exhaust>(r, "T_Exhaust", "Exhausts", "T_ExhaustSelection", "exhausts", "SelectExhaust");
  addItemKind<keys::GarageItem::Guard>(r, "T_Guard", "Guards", "T_GuardSelection", "guards", "SelectGuard");
  addItemKind<keys::GarageItem::Horn>(r, "T_Horn", "Horns", "T_HornSelection", "horns", "SelectHorn");
}

}  // namespace og
