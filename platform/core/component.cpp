/*
 * Forwards a component's requests to the scene of its object, which does the work for routines and
 * enabling.
 */
#include "platform/core/component.h"

#include "platform/core/scene.h"

namespace og {

Component::~Component() { releaseSlot(); }

// object_ is null until the component is attached, so none of these may be called from a
// component's constructor.
Node& Component::node() const { return object_->node(); }
Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
const Time& Component::time() const { return object_->scene().time(); }
Log& Component::log() const { return object_->scene().log(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // Before the wake-up, or on an inactive object, only the flag changes; the scene is told only of
  // a switch that takes effect at once.
  if (!awoken_ || !object_->activeInHierarchy()) return;
  if (enabled)
    scene().enableComponent(*this);
  else
    scene().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::startRoutine(std::string name, Routine routine) { scene().startRoutine(*this, std::move(name), std::move(routine)); }
void Component::stopRoutine(std::string_view name) { scene().stopRoutine(*this, name); }
void Component::stopAllRoutines() { scene().stopRoutines(*this); }
bool Component::isRoutineRunning(std::string_view name) const { return scene().isRoutineRunning(*this, name); }

void Component::logLine(std::string_view text) const { log().line(typeName_, text); }

}  // namespace og
