/*
 * Turns the crane's pose, counters and load figures into panel texts, positions and colours.
 * Values arrive through public fields or arguments; the indicator methods write them to the
 * widgets, and the home flag is then read back from the three displayed readouts, so it is only as
 * fresh as their last writing. InMeter has to run before the position readouts for their counters
 * to be in range. The per-frame update refreshes that flag and runs down the message timer.
 */
#include "vehicles/truck_crane/info_panel_crane.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/node.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace og {

namespace {

// Display conversion: truncate toward zero, saturating, so a wild angle never overflows.
std::string truncatedText(float v) {
  // NaN fails both range tests below and would reach the integer cast, which is undefined for it.
  if (std::isnan(v)) return "0";
  constexpr float lo = static_cast<float>(std::numeric_limits<int32_t>::min());
  // As a float this rounds up to 2147483648, one past the largest int32, so the test below must be
  // >= to keep that value from the cast.
  constexpr float hi = static_cast<float>(std::numeric_limits<int32_t>::max());
  if (v <= lo) return std::to_string(std::numeric_limits<int32_t>::min());
  if (v >= hi) return std::to_string(std::numeric_limits<int32_t>::max());
  return std::to_string(static_cast<int32_t>(std::trunc(v)));
}

void setText(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}
void setImageEnabled(const Ref<Image>& i, bool on) {
  if (i) i->setEnabled(on);
}
void setTextEnabled(const Ref<Text>& t, bool on) {
  if (t) t->setEnabled(on);
}

}  // namespace

void InfoPanelCrane::IndicatorCraneRot() {
  if (!panelCraneRot) return;
  Node& n = panelCraneRot->node();
  n.setRotation(AngleAxis(rotZ, Vec3(0.f, 0.f, 1.f)));
  // q.z is the sine of half the angle, so green covers about 1.15 degrees either side of zero: at
  // 1.1 degrees the needle is green though the readout says "1".
  const Quat q = n.rotation();
  panelCraneRot->color = (q.z >= 0.01f || q.z <= -0.01f) ? kPanelWhite : kPanelHomeGreen;
  setText(textRotation, truncatedText(rotZ));
}

void InfoPanelCrane::IndicatorCranePos1() {
  if (panelArrowPos1) panelArrowPos1->node().setPosition(Vec3(arrowPos1, kTelescopeY, 0.f));
  arrowPos1 = Clamp(arrowPos1, kTelescopeMinX, kTelescopeMaxX);
  setText(textPosition1, std::to_string(meterArrowPos1));
}

void InfoPanelCrane::IndicatorCranePos2() {
  if (panelArrowPos2) panelArrowPos2->node().setPosition(Vec3(kBoomX, arrowPos2, 0.f));
  arrowPos2 = Clamp(arrowPos2, kBoomMinY, kBoomMaxY);
  setText(textPosition2, std::to_string(meterArrowPos2));
}

// Tinting follows the clamp, so a counter of -5 becomes 0 and shows green.
void InfoPanelCrane::InMeter() {
  meterArrowPos1 = Clamp(meterArrowPos1, 0, kTelescopeMaxCount);
  meterArrowPos2 = Clamp(meterArrowPos2, 0, kBoomMaxCount);
  if (panelArrowPos1) panelArrowPos1->color = meterArrowPos1 != 0 ? kPanelWhite : kPanelHomeGreen;
  if (panelArrowPos2) panelArrowPos2->color = meterArrowPos2 != 0 ? kPanelWhite : kPanelHomeGreen;
}

void InfoPanelCrane::OnOffHoohIndicator() {
  // A missing text counts as not home. Since the slew readout is truncated, 0.9 degrees still
  // passes as "0".
  auto shows0 = [](const Ref<Text>& t) { return t && t->text == "0"; };
  OnOffHoohIndicator_Bool = shows0(textRotation) && shows0(textPosition1) && shows0(textPosition2);
}

void InfoPanelCrane::PanelCrane() {
  const bool on = panelCrane_Script;
  setImageEnabled(panelCraneIm, on);
  setImageEnabled(panelCraneRot, on);
  setImageEnabled(panelArrowPos1, on);
  setImageEnabled(panelArrowPos2, on);
  setTextEnabled(textRotation, on);
  setTextEnabled(textPosition1, on);
  setTextEnabled(textPosition2, on);
  setTextEnabled(textStartCrane, on);
  setTextEnabled(textRadius, on);
  setTextEnabled(textLoad, on);
  for (const Ref<Image>& face : panelFaces) setImageEnabled(face, on);
  panelCrane_Script = !panelCrane_Script;
}

void InfoPanelCrane::IconPanelCrane() {
  setImageEnabled(panelCraneImage, IconPanelPrane_Bool);
  setImageEnabled(panelCraneBot, IconPanelPrane_Bool);
  IconPanelPrane_Bool = !IconPanelPrane_Bool;
}

void InfoPanelCrane::StartCraneText() {
  if (startCraneText_Bool) {
    setText(textStartCrane, "D");
    startCraneText_Bool = false;
  } else {
    setText(textStartCrane, "P");
    startCraneText_Bool = true;
  }
}

void InfoPanelCrane::showMessage(const std::string& message) {
  // Kept even without a text widget, because limitRefuses compares it to log a repeated refusal
  // once. Each call restarts the countdown.
  message_ = message;
  messageLeft_ = messageSeconds;
  if (textMessage) {
    textMessage->text = message;
    textMessage->setEnabled(true);
  }
}

void InfoPanelCrane::showLoadMoment(float radius, float boomLength, bool outriggers, float load, float rated, float percent) {
  // Called every frame; the lines are written again only when what they say may have changed.
  const float key[6] = {radius, boomLength, outriggers ? 1.f : 0.f, load, rated, percent};
  const Text* r = textRadius.get();
  const Text* l = textLoad.get();
  // Comparing bytes lets an unchanged NaN count as equal, where == would rewrite the lines every
  // frame. The pointers catch a replaced widget whose figures are the same.
  if (std::memcmp(key, shownKey_, sizeof key) == 0 && r == shownRadius_ && l == shownLoad_) return;
  std::memcpy(shownKey_, key, sizeof key);
  shownRadius_ = r;
  shownLoad_ = l;
  char line[96];
  if (textRadius) {
    std::snprintf(line, sizeof line, "R %.1f m  boom %.1f m  %s", radius, boomLength, outriggers ? "outriggers" : "tyres");
    textRadius->text = line;
  }
  if (!textLoad) return;
  // The percentage is truncated: 600 kg of 3900 kg reads 15 %, and 99.7 reads 99 %.
  std::snprintf(line, sizeof line, "%.2f t / %.2f t  %d %%", load / 1000.f, rated / 1000.f, static_cast<int>(std::min(percent, 999.f)));
  textLoad->text = line;
  // Red starts at the same 100 % at which limitRefuses stops motions; the alarm has its own
  // threshold, limiterWarnPercent.
  textLoad->color = percent >= 100.f ? kLimiterStop : percent >= 90.f ? kLimiterWarn : kPanelWhite;
}

void InfoPanelCrane::update() {
  OnOffHoohIndicator();
  if (messageLeft_ <= 0.f) return;
  messageLeft_ -= time().deltaTime;
  if (messageLeft_ > 0.f) return;
  // Once cleared, the same refusal counts as new and is logged again.
  message_.clear();
  if (textMessage) textMessage->setEnabled(false);
}

}  // namespace og
