#pragma once
// What the level asks of the player, on screen: a card with the goal in one line at the start,
// which fades after a few seconds; a compact objective line in the HUD that follows the mission
// ("Checkpoint 2 / 4", "Rocks in the zone: 1 / 3", "Set the load down in the marked zone",
// then the parking); and the longer tip that the help button shows and hides. One per level.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/math.h"

namespace og {
class Image;
class SceneObject;
class Text;
}  // namespace og

namespace og {

class CheckpointManager;
class kargo;
class parket;

class MissionGoal : public Component {
 public:
  /// The goal in one line, for the start card.
  std::string goal;
  /// The longer tip, written into `tipText` at start.
  std::string tip;
  /// The start card, its text, and how long it stays before and while it fades.
  Ref<SceneObject> card;
  Ref<Text> cardText;
  float cardSeconds = 4.f;
  float fadeSeconds = 1.f;
  /// The help tip's text (the object the help button toggles holds it).
  Ref<Text> tipText;
  /// The HUD's objective line.
  Ref<Text> objectiveText;
  /// What the mission is made of; each may be empty.
  Ref<CheckpointManager> route;
  Ref<kargo> cargoZone;
  Ref<parket> placeZone;
  /// Objective lines; {0} and {1} stand for the count so far and the count wanted.
  std::string checkpointLine = "Checkpoint {0} / {1}";
  std::string rocksLine = "Rocks in the zone: {0} / {1}";
  std::string placeLine = "Set the load down in the marked zone";
  std::string parkLine = "Park in the marked bay";

  void start() override;
  void update() override;

  /// The objective line for the mission's present state.
  std::string objective() const;
  /// Shows the start card again from the beginning.
  void ShowCard();
  /// Takes the start card away at once (the tip opened over it).
  void HideCard();

 private:
  Routine cardSequence();
  void collectCardColours(SceneObject& o);
  void setCardAlpha(float a);
  std::vector<std::pair<Ref<Text>, Vec4>> cardTexts_;
  std::vector<std::pair<Ref<Image>, Vec4>> cardImages_;
  bool tipShown_ = false;
};

}  // namespace og
