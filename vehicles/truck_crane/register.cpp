/*
 * Describes the truck crane's components to the content registry by tying text names to pointers
 * to members, for data fields and for operations that can be run by name.
 * registerTruckCraneComponents() is the way in: it declares the driving component itself and
 * leaves the crane, the panel, and the hook with its loads to three helpers. References marked
 * Required must be filled in, while other fields may be left out. The crane also gets a check of
 * its own for a list that the Required mark does not cover.
 */
#include "vehicles/truck_crane/register.h"

#include "controls/key_controller.h"
#include "platform/audio/sound_emitter.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_wheel.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_strip.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "vehicles/common/drive_fields.h"
#include "vehicles/power_panel/on_off_truck_crane.h"
#include "vehicles/truck_crane/car_controller_crane.h"
#include "vehicles/truck_crane/crane_controller.h"
#include "vehicles/truck_crane/hook_crane.h"
#include "vehicles/truck_crane/info_panel_crane.h"
#include "vehicles/truck_crane/props.h"

namespace og {

namespace {

// Builds the CraneController entry in stages on one handle: single fields first, then the
// per-corner fields in two loops, the remaining fields, a validity check and finally the
// operations. A new public setting of the crane has to be added here as well before it can be
// reached by name.
void addCraneController(Registry& r) {
  using C = CraneController;
  // The handle is kept in a variable because the loops and the operation table below go on adding
  // to the same type.
  auto t = r.add<C>("CraneController");
  // The links to the level (bindings, power panel, crane panel) are set where the crane is placed,
  // so the machine's own file may leave them empty; everything inside the machine is required.
  t.field("keyControllerScript", &C::keyControllerScript)
      .field("oNOFFTruckCraneScripr", &C::oNOFFTruckCraneScripr)
      .field("InfoPanelCraneScript", &C::InfoPanelCraneScript)
      .field("carControllerCraneScript", &C::carControllerCraneScript, Required)
      .field("rotationCrane", &C::rotationCrane, Required)
      .field("speedRotationCrane", &C::speedRotationCrane)
      .field("panelRotation", &C::panelRotation)
      .field("arrow0", &C::arrow0, Required)
      .field("minValueArrow0", &C::minValueArrow0)
      .field("maxValueArrow0", &C::maxValueArrow0)
      .field("speedArrow0", &C::speedArrow0)
      .field("pisA", &C::pisA)
      .field("pisB", &C::pisB)
      .field("arrowFor", &C::arrowFor)
      .field("forArrow_0", &C::forArrow_0)
      .field("backArrow_0", &C::backArrow_0)
      .field("forArrow_1", &C::forArrow_1)
      .field("backArrow_1", &C::backArrow_1)
      .field("forArrow_2", &C::forArrow_2)
      .field("backArrow_2", &C::backArrow_2)
      .field("forArrow_3", &C::forArrow_3)
      .field("backArrow_3", &C::backArrow_3)
      .field("speedArrowFor", &C::speedArrowFor)
      .field("onHook_Bool", &C::onHook_Bool)
      .field("arrowToHook", &C::arrowToHook, Required)
      .field("ropeCarrier", &C::ropeCarrier)
      .field("dopCable", &C::dopCable, Required)
      .field("hook", &C::hook, Required)
      .field("onHookPoint", &C::onHookPoint, Required)
      .field("limitHook", &C::limitHook)
      .field("speedHoock", &C::speedHoock)
      .field("hookCraneScript", &C::hookCraneScript, Required);
  // These suffixes set the corner order for the arrays below, which are matched by index alone.
  // Changing the order in just one array would still compile, but would tie a name to the wrong
  // corner.
  const char* corners[4] = {"FL", "FR", "BL", "BR"};
  // Pointers to members name a field of the class and not of one particular crane, so no
  // CraneController has to exist while this runs.
  Ref<SceneObject> C::*rackNodes[4] = {&C::rackFL, &C::rackFR, &C::rackBL, &C::rackBR};
  Vec3 C::*rackUp[4] = {&C::uPRackFL, &C::uPRackFR, &C::uPRackBL, &C::uPRackBR};
  Vec3 C::*rackDown[4] = {&C::downRackFL, &C::downRackFR, &C::downRackBL, &C::downRackBR};
  for (int i = 0; i < 4; ++i) {
    // A std::string is needed here, since two plain character literals cannot be joined with +.
    const std::string c = corners[i];
    // For i = 1 this adds rackFR, uPRackFR and downRackFR. Only the node is Required; the two
    // positions may be left at the values the class gives them.
    t.field("rack" + c, rackNodes[i], Required).field("uPRack" + c, rackUp[i]).field("downRack" + c, rackDown[i]);
  }
  // The supports follow the same scheme in the same corner order, with a forSupport and a
  // backSupport position for each node.
  Ref<SceneObject> C::*supNodes[4] = {&C::supportFL, &C::supportFR, &C::supportBL, &C::supportBR};
  Vec3 C::*supFor[4] = {&C::forSupportFL, &C::forSupportFR, &C::forSupportBL, &C::forSupportBR};
  Vec3 C::*supBack[4] = {&C::backSupportFL, &C::backSupportFR, &C::backSupportBL, &C::backSupportBR};
  for (int i = 0; i < 4; ++i) {
    const std::string c = corners[i];
    // For i = 2 the names are supportBL, forSupportBL and backSupportBL.
    t.field("support" + c, supNodes[i], Required).field("forSupport" + c, supFor[i]).field("backSupport" + c, supBack[i]);
  }
  // The settings up to rampTime are optional, whereas the cable carriers and cable end points
  // after it are references inside the machine and are all Required.
  t.field("pads", &C::pads)
      .field("loadChart", &C::loadChart)
      .field("rearSectorDegrees", &C::rearSectorDegrees)
      .field("rearSectorFactor", &C::rearSectorFactor)
      .field("limiterWarnPercent", &C::limiterWarnPercent)
      .field("limiterAlarm", &C::limiterAlarm)
      .field("slewTorque", &C::slewTorque)
      .field("boomDragPull", &C::boomDragPull)
      .field("speedRack", &C::speedRack)
      .field("speedSupport", &C::speedSupport)
      .field("onOffCrane_Bool", &C::onOffCrane_Bool)
      .field("rampTime", &C::rampTime)
      .field("cableArrow1", &C::cableArrow1, Required)
      .field("cableHook1", &C::cableHook1, Required)
      .field("cableHook2", &C::cableHook2, Required)
      .field("cableHook3", &C::cableHook3, Required)
      .field("cableHook4", &C::cableHook4, Required)
      .field("pointCable_1A", &C::pointCable_1A, Required)
      .field("pointCable_2A", &C::pointCable_2A, Required)
      .field("pointHook1A", &C::pointHook1A, Required)
      .field("pointHook2A", &C::pointHook2A, Required)
      .field("pointHook1B", &C::pointHook1B, Required)
      .field("pointHook2B", &C::pointHook2B, Required)
      .field("pointHook1C", &C::pointHook1C, Required)
      .field("pointHook2C", &C::pointHook2C, Required)
      .field("pointHook1D", &C::pointHook1D, Required)
      .field("pointHook2D", &C::pointHook2D, Required);
  // arrowFor is registered without Required, so this check is what insists on its sections. It
  // returns a message for the first problem it meets.
  t.check([](const C& c) -> std::string {
    // The size is tested first so that the loop below can index entries 0 to 3 without running
    // past the end. A list of three gives "arrowFor needs four telescope sections, has 3"; a
    // longer list is accepted.
    if (c.arrowFor.size() < 4) return "arrowFor needs four telescope sections, has " + std::to_string(c.arrowFor.size());
    // Entries are counted from zero in the message, so an unset third section is reported as entry
    // 2. Entries beyond the fourth are not looked at.
    for (size_t i = 0; i < 4; ++i)
      if (!c.arrowFor[i]) return "arrowFor entry " + std::to_string(i) + " is empty";
    return "";
  });
  // The element type admits only non-const members that take no arguments and return nothing, so a
  // method with another signature will not compile in this table. The names are spelled exactly
  // like the methods; renaming a method forces a change to the pointer, but the compiler will not
  // notice a name string left behind.
  const std::pair<const char*, void (C::*)()> ops[] = {
      {"kabinsagcalistir", &C::kabinsagcalistir}, {"kabinsolcalistir", &C::kabinsolcalistir},
      {"Arron0UP", &C::Arron0UP}, {"Arron0DOWN", &C::Arron0DOWN},
      {"kolsistemkaldir", &C::kolsistemkaldir}, {"kolsistemindir", &C::kolsistemindir},
      {"ArrowFor", &C::ArrowFor}, {"kolsistemuzat", &C::kolsistemuzat}, {"kolsistemkisalt", &C::kolsistemkisalt},
      {"SoundPitchCraneON", &C::SoundPitchCraneON},
      {"kolukaldir", &C::kolukaldir}, {"kolkaldirdur", &C::kolkaldirdur},
      {"koluindir", &C::koluindir}, {"kolindirdur", &C::kolindirdur},
      {"kabinsagac", &C::kabinsagac}, {"kabinsagacdur", &C::kabinsagacdur},
      {"kabinsolac", &C::kabinsolac}, {"kabinsolacdur", &C::kabinsolacdur},
      {"koluzatac", &C::koluzatac}, {"koluzaltdur", &C::koluzaltdur},
      {"kolkisaltac", &C::kolkisaltac}, {"kolkisaltdur", &C::kolkisaltdur},
      {"halatindirac", &C::halatindirac}, {"halatindiracdur", &C::halatindiracdur},
      {"halatkaldirac", &C::halatkaldirac}, {"halatkaldiracdur", &C::halatkaldiracdur},
      {"ayakgenisac", &C::ayakgenisac}, {"ayakgenisacdur", &C::ayakgenisacdur},
      {"ayakdaraltkapat", &C::ayakdaraltkapat}, {"ayakdaraltkapatdur", &C::ayakdaraltkapatdur},
      {"ayaklariactir", &C::ayaklariactir}, {"ayaklaractirdur", &C::ayaklaractirdur},
      {"ayaklarikapattir", &C::ayaklarikapattir}, {"ayaklarkapattirdur", &C::ayaklarkapattirdur},
      {"RackFL", &C::RackFL}, {"RackFR", &C::RackFR}, {"RackBL", &C::RackBL}, {"RackBR", &C::RackBR},
      {"SupportFL", &C::SupportFL}, {"SupportFR", &C::SupportFR}, {"SupportBL", &C::SupportBL}, {"SupportBR", &C::SupportBR},
      {"ayaksistemac", &C::ayaksistemac}, {"ayaksistemkapat", &C::ayaksistemkapat},
      {"ayaksistemgenislet", &C::ayaksistemgenislet}, {"ayaksistemdaralt", &C::ayaksistemdaralt},
      {"OnOffHook", &C::OnOffHook}, {"hokac", &C::hokac}, {"hokkapat", &C::hokkapat},
      {"halatsistemindir", &C::halatsistemindir}, {"halatsistemkaldir", &C::halatsistemkaldir},
      {"CheckIsKin", &C::CheckIsKin}, {"ArrowCableLine", &C::ArrowCableLine},
      {"HookCableLine1", &C::HookCableLine1}, {"HookCableLine2", &C::HookCableLine2},
      {"HookCableLine3", &C::HookCableLine3}, {"HookCableLine4", &C::HookCableLine4},
  };
  // The table itself is gone when the function returns, but the names are string literals and stay
  // valid for the whole run.
  for (const auto& [name, fn] : ops) t.op(name, fn);
}

// The picture parts and the rotation, position and start texts are Required. The message, radius
// and load texts and panelFaces are not, so a panel without them can still be declared.
void addPanel(Registry& r) {
  using P = InfoPanelCrane;
  r.add<P>("InfoPanelCrane")
      .field("panelCraneIm", &P::panelCraneIm, Required)
      .field("panelCraneRot", &P::panelCraneRot, Required)
      .field("panelArrowPos1", &P::panelArrowPos1, Required)
      .field("panelArrowPos2", &P::panelArrowPos2, Required)
      .field("panelCraneImage", &P::panelCraneImage, Required)
      .field("panelCraneBot", &P::panelCraneBot, Required)
      .field("rotZ", &P::rotZ)
      .field("speesRotation", &P::speesRotation)
      .field("textRotation", &P::textRotation, Required)
      .field("textPosition1", &P::textPosition1, Required)
      .field("meterArrowPos1", &P::meterArrowPos1)
      .field("arrowPos1", &P::arrowPos1)
      .field("speesArrowPos1", &P::speesArrowPos1)
      .field("textPosition2", &P::textPosition2, Required)
      .field("meterArrowPos2", &P::meterArrowPos2)
      .field("arrowPos2", &P::arrowPos2)
      .field("speesArrowPos2", &P::speesArrowPos2)
      .field("OnOffHoohIndicator_Bool", &P::OnOffHoohIndicator_Bool)
      .field("textStartCrane", &P::textStartCrane, Required)
      .field("textMessage", &P::textMessage)
      .field("textRadius", &P::textRadius)
      .field("textLoad", &P::textLoad)
      .field("panelFaces", &P::panelFaces)
      .field("messageSeconds", &P::messageSeconds)
      .op("IndicatorCraneRot", &P::IndicatorCraneRot)
      .op("IndicatorCranePos1", &P::IndicatorCranePos1)
      .op("IndicatorCranePos2", &P::IndicatorCranePos2)
      .op("InMeter", &P::InMeter)
      .op("OnOffHoohIndicator", &P::OnOffHoohIndicator)
      .op("PanelCrane", &P::PanelCrane)
      .op("IconPanelCrane", &P::IconPanelCrane)
      .op("StartCraneText", &P::StartCraneText);
}

// Registers both sides of the lifting connection: the hook that is told what hangs on it, and the
// loads that tie themselves to it.
void addHookAndLoads(Registry& r) {
  // The link between hook and crane is Required in both directions: craneControllerScript here,
  // and hookCraneScript in the CraneController entry.
  r.add<HookCrane>("HookCrane")
      .field("craneControllerScript", &HookCrane::craneControllerScript, Required)
      .field("swingDamping", &HookCrane::swingDamping)
      .field("easySwingDamping", &HookCrane::easySwingDamping)
      .op("UpDownHook", &HookCrane::UpDownHook)
      .op("Imp", &HookCrane::Imp)
      .op("RotationHook", &HookCrane::RotationHook);
  // Unlike in the two controllers, keyControllerScript is Required for a load. cargoCapture_Bool
  // can be set from content, but it should agree with the joint: a load that starts with false and
  // has no joint sends the key to kes(), which returns at once, so the key cannot tie it. The
  // bagla and kes operations run without the reach and key tests that Props::update() makes.
  r.add<Props>("Props")
      .field("keyControllerScript", &Props::keyControllerScript, Required)
      .field("imageHook", &Props::imageHook, Required)
      .field("cargoCapture_Bool", &Props::cargoCapture_Bool)
      .field("hookCraneR", &Props::hookCraneR, Required)
      .field("pointHook", &Props::pointHook, Required)
      .field("pointHookCargo", &Props::pointHookCargo, Required)
      .field("pointCargo1", &Props::pointCargo1, Required)
      .field("pointCargo2", &Props::pointCargo2, Required)
      .field("pointCargo3", &Props::pointCargo3, Required)
      .field("pointCargo4", &Props::pointCargo4, Required)
      .field("matLineRen", &Props::matLineRen)
      .field("butonac", &Props::butonac, Required)
      .op("bagla", &Props::bagla)
      .op("kes", &Props::kes)
      .op("LineHook", &Props::LineHook)
      .op("LineHookOf", &Props::LineHookOf);
}

}  // namespace

// The driving component is declared directly here because it shares part of its fields through
// commonDrive(); the others have helpers of their own.
void registerTruckCraneComponents(Registry& r) {
  {
    // The inner block ends the life of this handle before the helpers start on the other types.
    auto t = r.add<CarControllerCrane>("CarControllerCrane");
    t.field("keyControllerScript", &CarControllerCrane::keyControllerScript);
    // Takes the same handle, so the shared drive fields land in the CarControllerCrane entry
    // beside the ones listed here.
    commonDrive(t);
    // None of the fields listed here is Required, including the links to the bindings and to the
    // crane controller.
    t.field("SoundSus", &CarControllerCrane::SoundSus)
        .field("horn", &CarControllerCrane::horn)
        .field("keyHorn_Bool", &CarControllerCrane::keyHorn_Bool)
        .field("blockCarController", &CarControllerCrane::blockCarController)
        .field("craneControllerScript", &CarControllerCrane::craneControllerScript);
  }
  addCraneController(r);
  addPanel(r);
  addHookAndLoads(r);
}

}  // namespace og
