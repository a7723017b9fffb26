#pragma once
// Stand-in for the mission kit's money counter: shows "Coins" and keeps up with every purchase.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace og {

class Registry;
class Text;

class MoneyCounter : public Component {
 public:
  Ref<Text> label;

  void start() override { refresh(); }
  void update() override { refresh(); }

 private:
  void refresh();
  int shown_ = -1;
  bool drawn_ = false;
};

void registerMoneyCounterComponents(Registry& r);

}  // namespace og
