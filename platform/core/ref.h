#pragma once
// Weak handles to scene objects and components: an index plus a generation into the scene's
// slot table. A handle reads as empty once its target is destroyed, never as a dangling pointer.

#include <cassert>
#include <cstdint>
#include <vector>

namespace og {

class SlotTable {
 public:
  struct Slot {
    void* ptr = nullptr;
    uint32_t generation = 1;
  };
  uint32_t acquire(void* ptr);
  void release(uint32_t index);
  void* get(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.ptr : nullptr;
  }
  uint32_t generation(uint32_t index) const { return slots_[index].generation; }

 private:
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

/// Anything that can be referred to weakly: scene objects and components.
class Referable {
 public:
  Referable() = default;
  Referable(const Referable&) = delete;
  Referable& operator=(const Referable&) = delete;
  const SlotTable* slotTable() const { return table_; }
  uint32_t slotIndex() const { return index_; }
  uint32_t slotGeneration() const { return generation_; }
  bool registered() const { return table_ != nullptr; }

 protected:
  void registerSlot(SlotTable& table) {
    assert(!table_);
    table_ = &table;
    index_ = table.acquire(this);
    generation_ = table.generation(index_);
  }
  void releaseSlot() {
    if (table_) table_->release(index_);
    table_ = nullptr;
  }

 private:
  SlotTable* table_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

/// Weak reference to a T (a SceneObject or a Component type).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { reset(target); }
  template <class U>
  Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*> { reset(other.get()); }

  void reset(T* target = nullptr) {
    if (target && static_cast<const Referable*>(target)->registered()) {
      const Referable* r = target;
      table_ = r->slotTable();
      index_ = r->slotIndex();
      generation_ = r->slotGeneration();
    } else {
      table_ = nullptr;
    }
  }
  /// The target, or nullptr once it has been destroyed (or was never set).
  T* get() const {
    if (!table_) return nullptr;
    return static_cast<T*>(static_cast<Referable*>(table_->get(index_, generation_)));
  }
  T* operator->() const {
    T* t = get();
    assert(t && "dereferencing an empty Ref");
    return t;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  const SlotTable* table_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace og
