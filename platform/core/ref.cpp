/*
 * Hands out slot indices for weak handles, reusing the most recently freed slot before growing the
 * table.
 */
#include "platform/core/ref.h"

namespace og {

uint32_t SlotTable::acquire(void* ptr) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  // The generation stays as release left it: a slot freed at 1 is reused at 2.
  slots_[index].ptr = ptr;
  return index;
}

void SlotTable::release(uint32_t index) {
  assert(index < slots_.size());
  slots_[index].ptr = nullptr;
  ++slots_[index].generation;  // every outstanding handle now reads empty
  free_.push_back(index);
}

}  // namespace og
