#pragma once
// A liftable load: while a collider tagged "Hook" is inside its trigger the load can be tied to
// the hook with a fixed joint (key or button), and then hangs on four slings.

#include <string>
#include <vector>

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
  void onCollisionEnter(const Collision& c) override { touch(c); }
  void onCollisionStay(const Collision& c) override { touch(c); }
  void onCollisionExit(const Collision& c) override;

  bool hookInReach() const { return onKey; }
  bool slingsDrawn() const { return lineHook_Bool; }
  /// Pressed from the side against something (a wall, a stack, the crane itself): a contact
  /// pushes the load more across than up. Standing or sliding on a floor is not caught.
  bool caught() const;

 private:
  struct Touch {
    Ref<Collider> other;
    bool sideways = false;
  };
  void touch(const Collision& c);
  std::vector<Touch> touches_;
};

}  // namespace og
