#pragma once
// Front or back trigger of a parking zone: holds the mission manager's tFront or tBack while the
// vehicle's matching marker is inside.

#include "platform/core/component.h"
#include "platform/core/enum_names.h"
#include "platform/core/ref.h"

namespace og {

class ParkingManager;

/// Which marker a front/back trigger waits for.
enum class TriggerType : int { Front = 0, Back = 1 };

class TriggerFrontBack : public Component {
 public:
  Ref<ParkingManager> manager;
  TriggerType triggerType = TriggerType::Front;

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  void hold(Collider& other, bool inside);
};

}  // namespace og

template <>
struct og::EnumNames<og::TriggerType> {
  static constexpr bool kNamed = true;
  static std::optional<og::TriggerType> parse(std::string_view n) {
    if (n == "Front") return og::TriggerType::Front;
    if (n == "Back") return og::TriggerType::Back;
    return std::nullopt;
  }
  static std::string name(og::TriggerType t) { return t == og::TriggerType::Back ? "Back" : "Front"; }
};
