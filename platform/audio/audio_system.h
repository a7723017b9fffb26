#pragma once
// Per-scene audio upkeep, run once a frame after the late steps: pushes every emitter's fields
// and position and the listener's pose to the device, then advances the device.

#include <cstdint>
#include <vector>

#include "platform/core/scene.h"

namespace og {

class AudioDevice;
class ClipLibrary;
class SoundEmitter;
class SoundListener;

class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene) : scene_(scene) {}
  int order() const override { return 100; }
  void render() override;

  /// The app's device and clips, or nullptr when the app installed none.
  AudioDevice* device() const;
  ClipLibrary* library() const;

  void add(SoundEmitter& e);
  void remove(SoundEmitter& e);
  void add(SoundListener& l);
  void remove(SoundListener& l);
  /// The listener that hears the scene, or nullptr.
  SoundListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

 private:
  Scene& scene_;
  // Every emitter asks for the device every frame: it is looked up again only when the
  // services changed.
  mutable AudioDevice* device_ = nullptr;
  mutable uint64_t deviceGeneration_ = ~uint64_t(0);
  std::vector<SoundEmitter*> emitters_;
  std::vector<SoundListener*> listeners_;
};

}  // namespace og
