/*
 * Picks a control's tint from its state and runs its event calls through the engine's registry,
 * which is looked up at each firing.
 */
#include "platform/ui/selectable.h"

#include "platform/core/engine.h"

namespace og {

Vec4 Selectable::stateTint() const {
  // Not interactable outranks pressed, and pressed outranks focused.
  if (!interactable) return disabledColor;
  if (pressed()) return pressedColor;
  return focused_ ? normalColor * focusedColor : normalColor;
}

void Selectable::fire(const std::vector<OperationCall>& calls, const Json& arg) {
  if (calls.empty()) return;
  const Registry* reg = engine().services.find<Registry>();
  if (!reg) {
    logLine("no component registry: control events dropped");
    return;
  }
  runOperationCalls(calls, *reg, engine().log, arg);
}

}  // namespace og
