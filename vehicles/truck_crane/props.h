#pragma once
// A liftable load: while a collider tagged "Hook" is inside its trigger the load can be tied to
// the hook with a fixed joint (key or button), and then hangs on four slings.

#include <string>

#include "platform/core/component.h"

namespace og {

class KeyController;
class Image;
class RigidBody;
class Material;
class SceneObject;

class Props : public Component {
 public:
  Ref<KeyController> keyControllerScript;  ///< source of the cargoCapture binding
  Ref<Image> imageHook;                    ///< hint icon while the hook is in reach
  bool cargoCapture_Bool = true;           ///< the load is free
 private:
  bool onKey = false;                      // a "Hook" collider is inside the trigger
 public:
  Ref<RigidBody> hookCraneR;               ///< the hook's body
  Ref<SceneObject> pointHook;              ///< carrier of the sling line strip
  Ref<SceneObject> pointHookCargo;         ///< hook end of the slings
  Ref<SceneObject> pointCargo1, pointCargo2, pointCargo3, pointCargo4;  ///< sling points
 private:
  bool lineHook_Bool = false;              // slings are drawn
 public:
  std::string matLineRen;                  ///< sling material name
  Ref<SceneObject> butonac;                ///< on-screen attach button

  /// Ties the load to the hook (no second joint on an attached load, none on a kinematic one).
  void bagla();
  /// Unties the load (nothing on a free one).
  void kes();
  /// Draws the slings.
  void LineHook();
  /// Removes the sling line strip.
  void LineHookOf();

  void update() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  bool hookInReach() const { return onKey; }
  bool slingsDrawn() const { return lineHook_Bool; }
};

}  // namespace og
