#include <gtest/gtest.h>

#include "controls/controls_help.h"
#include "controls/key_controller.h"
#include "platform/ui/text.h"
#include "tests/support/scene_rig.h"

namespace og::test {
namespace {

// The overlay prints key caps, and one enabling key per chord.
TEST(ControlsHelp, LinesNameTheBoundKeysAsPrinted) {
  KeyController k;
  k.arrow_AB = KeyCode::T;
  k.arrowForward_A = KeyCode::Period;
  k.arrowBack_B = KeyCode::Comma;
  k.supportsFL_AB = KeyCode::Alpha1;
  k.supportsFL_A = KeyCode::Period;
  k.supportsFL_B = KeyCode::Comma;
  k.cargoCapture = KeyCode::Return;
  k.uPTruckLift = KeyCode::PageUp;
  k.cameraOnMouse = KeyCode::LeftAlt;
  k.onOffCrane = KeyCode::V;
  const std::string text = ControlsHelp::describe(k);
  const char* lines[] = {
      "Telescope out / in: hold T, then . / ,\n",
      "Front left beam out / in: hold 1, then . / ,\n",
      "Front left jack down / up: hold -, then - / -\n",  // unset bindings read as "-"
      "Attach / release load: Enter\n",
      "Truck body up / down: Page Up / -\n",
      "Hold to free the mouse: Left Alt\n",
      "Crane work mode: V\n",
  };
  for (const char* l : lines) EXPECT_NE(text.find(l), std::string::npos) << l << "in\n" << text;
}

// A machine whose keys sit on its own components shows its scene's text instead of the bindings.
TEST(ControlsHelp, ASetTextReplacesTheBindings) {
  SceneRig r;
  r.scene->beginLoad();
  SceneObject& o = r.object("Help");
  auto& k = o.addComponent<KeyController>();
  k.onOffCrane = KeyCode::V;
  Text& label = r.object("Label").addComponent<Text>();
  auto& help = o.addComponent<ControlsHelp>();
  help.keyControllerScript = &k;
  help.helpText = &label;
  r.scene->endLoad();
  r.frame();
  help.Toggle();
  EXPECT_NE(label.text.find("Crane work mode: V"), std::string::npos);
  help.Toggle();
  help.text = "Arm down / up: F / R\n";
  help.Toggle();
  EXPECT_EQ(label.text, "Arm down / up: F / R\n");
}

}  // namespace
}  // namespace og::test
