/*
 * Keeps the objective line current and runs the start card. start saves the card's original
 * colours before showing it, and cardSequence fades by scaling those. update refreshes the
 * objective each frame and watches for the tip opening, which cuts the card short through
 * HideCard.
 */
#include "missions/mission_goal.h"

#include <algorithm>

#include "missions/checkpoint_manager.h"
#include "missions/kargo.h"
#include "missions/mission_platform.h"
#include "missions/parket.h"
#include "platform/core/node.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

namespace og {

namespace {

// Replaces the first {0} and {1} in its own copy of the line: 2 and 4 turn "Checkpoint {0} / {1}"
// into "Checkpoint 2 / 4". A missing mark is skipped.
std::string fill(std::string line, int have, int want) {
  auto put = [&line](const std::string& mark, int v) {
    const auto at = line.find(mark);
    if (at != std::string::npos) line.replace(at, mark.size(), std::to_string(v));
  };
  put("{0}", have);
  put("{1}", want);
  return line;
}

}  // namespace

void MissionGoal::start() {
  // Recorded first, so a tip already open at start does not count as newly opened and hide the
  // card.
  tipShown_ = tipText.get() && tipText->object().activeInHierarchy();
  setText(cardText, goal);
  if (!tip.empty()) setText(tipText, tip);
  if (SceneObject* c = card.get()) collectCardColours(*c);
  ShowCard();
  setText(objectiveText, objective());
}

void MissionGoal::update() {
  setText(objectiveText, objective());
  // The tip bar sits where the card does and says more: opened, it takes the card's place.
  const Text* t = tipText.get();
  const bool tipShown = t && t->object().activeInHierarchy();
  if (tipShown && !tipShown_) HideCard();
  tipShown_ = tipShown;
}

void MissionGoal::HideCard() {
  stopRoutine("Card");
  setCardAlpha(1.f);
  if (SceneObject* c = card.get()) c->setActive(false);
}

// The first match wins. With a cargo zone set, rocksLine stays up once the route is done, and the
// lines below it are not reached.
std::string MissionGoal::objective() const {
  if (const CheckpointManager* r = route.get(); r && !r->routeDone())
    return fill(checkpointLine, r->routeLeg(), r->routeLength());
  if (const kargo* k = cargoZone.get()) return fill(rocksLine, k->counted(), k->kargosayisi);
  if (const parket* p = placeZone.get(); p && !p->delivered()) return placeLine;
  return parkLine;
}

void MissionGoal::ShowCard() {
  if (!card.get()) return;
  startRoutine("Card", cardSequence());
}

Routine MissionGoal::cardSequence() {
  SceneObject* c = card.get();
  if (!c) co_return;
  setCardAlpha(1.f);
  c->setActive(true);
  co_await seconds(std::max(cardSeconds, 0.f));
  // Steps of a frame or so: the fade follows game time, so a pause holds it too.
  const float fade = std::max(fadeSeconds, 0.f);
  // Halfway through a one-second fade the alpha factor is 0.5. A zero fade skips the loop, so the
  // division never sees zero.
  for (float t = 0.f; t < fade; t += time().deltaTime) {
    setCardAlpha(1.f - t / fade);
    co_await nextFrame();
  }
  setCardAlpha(1.f);
  if (SceneObject* still = card.get()) still->setActive(false);
}

void MissionGoal::collectCardColours(SceneObject& o) {
  for (Text* t : o.getComponents<Text>()) cardTexts_.emplace_back(Ref<Text>(t), t->color);
  for (Image* i : o.getComponents<Image>()) cardImages_.emplace_back(Ref<Image>(i), i->color);
  for (Node* child : o.node().children()) collectCardColours(child->object());
}

void MissionGoal::setCardAlpha(float a) {
  // Scales the saved alpha, not the current one, so steps do not compound: 0.8 at factor 0.5 gives
  // 0.4.
  for (auto& [ref, colour] : cardTexts_)
    if (Text* t = ref.get()) t->color = Vec4(Vec3(colour), colour.a * a);
  for (auto& [ref, colour] : cardImages_)
    if (Image* i = ref.get()) i->color = Vec4(Vec3(colour), colour.a * a);
}

}  // namespace og
