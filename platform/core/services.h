#pragma once
// A type-indexed set of owned services (renderer, audio device, ad provider, ...). The engine
// and each scene hold one; a service is looked up by its type.

#include <cassert>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace og {

class Services {
 public:
  Services() = default;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
  ~Services() {
    // Tear down in reverse order of creation: later services may lean on earlier ones.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) items_.erase(*it);
  }

  template <class T>
  T* find() const {
    auto it = items_.find(std::type_index(typeid(T)));
    return it == items_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  T& set(std::unique_ptr<T> service) {
    assert(service);
    T& ref = *service;
    auto key = std::type_index(typeid(T));
    if (!items_.count(key)) order_.push_back(key);
    items_[key] = std::shared_ptr<void>(std::move(service));
    ++generation_;
    return ref;
  }
  template <class T>
  void remove() {
    auto key = std::type_index(typeid(T));
    items_.erase(key);
    std::erase(order_, key);
    ++generation_;
  }
  /// Rises whenever a service is set or removed: what was found before may be looked up again.
  uint64_t generation() const { return generation_; }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> items_;
  std::vector<std::type_index> order_;
  uint64_t generation_ = 0;
};

}  // namespace og
