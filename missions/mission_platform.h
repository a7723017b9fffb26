#pragma once
// The few engine calls the mission components make, in one place: texts, sounds, lights,
// cameras, colliders and bodies.

#include <string>

#include "platform/audio/sound_emitter.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace og {

/// Writes `s` into the text widget, when there is one.
inline void setText(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->text = s;
}

/// A new flat, silent, one-shot sound emitter on `o`.
inline SoundEmitter& addEmitter(SceneObject& o) {
  SoundEmitter& e = o.addComponent<SoundEmitter>();
  e.spatialBlend = 0.f;
  e.playOnAwake = false;
  e.loop = false;
  return e;
}

/// Plays `clip` once on `e`; an empty clip name plays nothing.
inline void playClip(SoundEmitter& e, const std::string& clip) {
  if (!clip.empty()) e.playOneShot(clip, 1.f);
}

/// Plays the emitter's own clip.
inline void playEmitter(SoundEmitter& e) { e.play(); }

/// Paints the renderer's own material.
inline void setMaterialColor(MeshRenderer& r, Vec4 c) { r.material().color = c; }

/// Makes the body on `o` kinematic, so it stays where it is.
inline void freezeBody(SceneObject& o) {
  if (RigidBody* rb = o.getComponent<RigidBody>()) rb->setKinematic(true);
}

/// Makes the body a collider belongs to kinematic (the collider's own object's body otherwise).
inline void freezeBodyOf(Collider& c) {
  if (RigidBody* rb = c.attachedRigidbody()) rb->setKinematic(true);
  else freezeBody(c.object());
}

/// The object that carries a collider.
inline SceneObject& colliderObject(Collider& c) { return c.object(); }

/// The other object of a collision.
inline SceneObject* collisionObject(const Collision& c) { return c.object; }

/// Switches a collider off.
inline void disableCollider(Collider& c) { c.setEnabled(false); }

/// Turns a light on or off.
inline void toggleLight(Light& l) { l.setEnabled(!l.enabled()); }

/// Sets a lamp's brightness.
inline void setIntensity(Light& l, float v) { l.intensity = v; }

/// Switches a camera on or off.
inline void setCameraEnabled(Camera& c, bool on) { c.setEnabled(on); }

}  // namespace og
