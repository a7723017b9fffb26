#pragma once
// An event of the ad SDK stand-in with handlers that leave when their subscription is dropped,
// so a component that ends takes its handlers with it.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace og {

/// Keeps one handler subscribed; dropping it (or destroying it) unsubscribes.
class AdSubscription {
 public:
  AdSubscription() = default;
  AdSubscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  AdSubscription(AdSubscription&& o) noexcept : unsubscribe_(std::exchange(o.unsubscribe_, {})) {}
  AdSubscription& operator=(AdSubscription&& o) noexcept {
    if (this != &o) {
      reset();
      unsubscribe_ = std::exchange(o.unsubscribe_, {});
    }
    return *this;
  }
  AdSubscription(const AdSubscription&) = delete;
  AdSubscription& operator=(const AdSubscription&) = delete;
  ~AdSubscription() { reset(); }
  void reset() {
    if (auto u = std::exchange(unsubscribe_, {})) u();
  }

 private:
  std::function<void()> unsubscribe_;
};

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;

  [[nodiscard]] AdSubscription subscribe(Handler h) {
    const int id = ++next_;
    handlers_->push_back({id, std::move(h)});
    std::weak_ptr<List> list = handlers_;
    return AdSubscription([list, id] {
      if (auto l = list.lock()) std::erase_if(*l, [id](const Entry& e) { return e.id == id; });
    });
  }
  /// Calls every handler subscribed when the event fires; one that unsubscribes another meanwhile
  /// does not stop it from running this time. The event's owner may be destroyed by a handler.
  void fire(Args... args) const {
    const List copy = *handlers_;
    std::weak_ptr<List> alive = handlers_;
    for (const Entry& e : copy) {
      const auto l = alive.lock();
      if (!l) return;
      const bool stillSubscribed = std::any_of(l->begin(), l->end(), [&](const Entry& x) { return x.id == e.id; });
      if (stillSubscribed) e.handler(args...);
    }
  }
  size_t handlerCount() const { return handlers_->size(); }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  using List = std::vector<Entry>;
  std::shared_ptr<List> handlers_ = std::make_shared<List>();
  int next_ = 0;
};

}  // namespace og
