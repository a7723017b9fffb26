#pragma once
// A choice among texts. A tap opens the list of options under the control; a tap on an option
// picks it and closes the list, a tap anywhere else just closes it. Every change of `value`,
// from the list or from code through setValue, runs onValueChanged with the new index and shows
// the option in `captionText`.

#include <string>
#include <vector>

#include "platform/ui/selectable.h"

namespace og {

class Text;

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  int value = 0;
  /// The text that shows the chosen option.
  Ref<Text> captionText;
  /// Look of the open list.
  float itemFontSize = 20.f;
  Vec4 itemColor{0.95f, 0.95f, 0.95f, 1.f};
  Vec4 itemTextColor{0.1f, 0.1f, 0.1f, 1.f};
  Vec4 selectedItemColor{0.75f, 0.85f, 1.f, 1.f};
  std::vector<OperationCall> onValueChanged;

  /// Picks option `index`; out of range is refused with a log line. Runs onValueChanged when the
  /// value changes.
  void setValue(int index);
  bool isOpen() const { return open_; }
  void show() { open_ = !options.empty(); }
  void hide() { open_ = false; }

  void awake() override;
  void onDisable() override { open_ = false; }
  void pointerDown(const PointerAt& p) override;
  void pointerMove(const PointerAt& p) override;
  void pointerUp(const PointerAt& p) override;
  void pointerCancel(int id) override;
  bool pressed() const override { return held_; }

 private:
  void showCaption();
  int finger_ = 0;
  bool held_ = false;
  bool open_ = false;
};

}  // namespace og
