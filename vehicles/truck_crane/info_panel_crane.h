#pragma once
// The truck crane's on-screen panel: slew needle with readout, telescope and boom indicators
// with counters, crane icon and the crane-mode letter. The crane pushes its measured pose into
// it (counters 0 exactly in the stowed pose), and it clamps them to its own ranges when read out.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace og {

class InfoPanelCrane : public Component {
 public:
  // Panel Crane
  Ref<Image> panelCraneIm;        ///< panel background
  Ref<Image> panelCraneRot;       ///< slew needle, turned about the screen normal
  Ref<Image> panelArrowPos1;      ///< telescope indicator, slides in x
  Ref<Image> panelArrowPos2;      ///< boom indicator, slides in y
  Ref<Image> panelCraneImage;     ///< crane icon
  Ref<Image> panelCraneBot;       ///< second icon image
  float rotZ = 0.f;               ///< needle angle, degrees
  float speesRotation = 0.f;      ///< older scenes' needle rate; the needle now follows the pose
  Ref<Text> textRotation;         ///< slew readout
  Ref<Text> textPosition1;        ///< telescope counter readout
  int32_t meterArrowPos1 = 0;     ///< telescope counter
  float arrowPos1 = 0.f;          ///< x of the telescope indicator
  float speesArrowPos1 = 0.f;     ///< older scenes' rate; the indicator now follows the pose
  Ref<Text> textPosition2;        ///< boom counter readout
  int32_t meterArrowPos2 = 0;     ///< boom counter
  float arrowPos2 = 0.f;          ///< y of the boom indicator
  float speesArrowPos2 = 0.f;     ///< older scenes' rate; the indicator now follows the pose
  bool OnOffHoohIndicator_Bool = false;  ///< home pose: all three readouts show "0"
 private:
  bool panelCrane_Script = true;     // next visibility PanelCrane gives
  bool IconPanelPrane_Bool = true;   // next visibility IconPanelCrane gives
 public:
  Ref<Text> textStartCrane;       ///< crane-mode letter
 private:
  bool startCraneText_Bool = true;   // selects the next letter
 public:

  /// Needle pose, colour and slew readout.
  void IndicatorCraneRot();
  /// Telescope indicator position, clamp and readout.
  void IndicatorCranePos1();
  /// Boom indicator position, clamp and readout.
  void IndicatorCranePos2();
  /// Clamps both counters and tints both indicators.
  void InMeter();
  /// Recomputes OnOffHoohIndicator_Bool from the displayed texts.
  void OnOffHoohIndicator();
  /// Shows the panel widgets on odd calls, hides them on even ones.
  void PanelCrane();
  /// Shows the icons on odd calls, hides them on even ones.
  void IconPanelCrane();
  /// Alternates the crane-mode letter: "D" first, then "P".
  void StartCraneText();
  /// Shows a one-line message (why a motion or the drive is refused) for a few seconds.
  void showMessage(const std::string& message);
  const std::string& message() const { return message_; }

  /// The load moment limiter's lines: where the hook is, then the load against the chart.
  void showLoadMoment(float radius, float boomLength, bool outriggers, float load, float rated, float percent);

  /// The dial face and the indicators' tracks: drawn only with the panel, so PanelCrane shows
  /// and hides them with its widgets.
  std::vector<Ref<Image>> panelFaces;
  Ref<Text> textMessage;          ///< message line (may be empty)
  Ref<Text> textRadius;           ///< "R 10.2 m  boom 16.6 m  outriggers" (may be empty)
  Ref<Text> textLoad;             ///< "0.6 t / 3.9 t  15 %" (may be empty)
  float messageSeconds = 2.5f;    ///< how long a message stays

  void update() override;

  static constexpr float kTelescopeMinX = 113.6892f;
  static constexpr float kTelescopeMaxX = 208.3227f;
  static constexpr float kTelescopeY = 39.8f;
  static constexpr float kBoomX = 270.78f;
  static constexpr float kBoomMinY = 23.9f;
  static constexpr float kBoomMaxY = 87.3f;
  static constexpr int32_t kTelescopeMaxCount = 1670;
  static constexpr int32_t kBoomMaxCount = 1720;

 private:
  std::string message_;
  float messageLeft_ = 0.f;
  float shownKey_[6] = {NAN};  // the load moment the lines show, and the lines it went to
  const Text* shownRadius_ = nullptr;
  const Text* shownLoad_ = nullptr;
};

inline constexpr const char* kJacksDownMessage = "Raise the jacks to drive";

/// Colour from 8-bit RGBA.
constexpr Vec4 rgba255(int r, int g, int b, int a) { return Vec4(r / 255.f, g / 255.f, b / 255.f, a / 255.f); }
/// The panel's white and its home green (0, 255, 2, 255).
inline constexpr Vec4 kPanelWhite = rgba255(255, 255, 255, 255);
inline constexpr Vec4 kPanelHomeGreen = rgba255(0, 255, 2, 255);
/// The limiter's reading from the warning on, and at the limit.
inline constexpr Vec4 kLimiterWarn = rgba255(255, 190, 30, 255);
inline constexpr Vec4 kLimiterStop = rgba255(255, 60, 40, 255);

}  // namespace og
