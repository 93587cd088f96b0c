/*
 * Keeps a list of marks with their remaining strength and wears them down stroke by stroke. A tool
 * finds a mark with markAt and passes it to stroke, which lowers and shows the strength and hands
 * over to cure at the floor. Curing the last entry leads on to reportAllCured.
 */
#include "tools/parts/FadingMarks.h"

#include <algorithm>

#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "tools/base/PBase.h"

void FadingMarks::add(engine::Node* mark, float strength) {
  if (!mark) return;
  entries_.push_back({mark, strength});
  show(mark, strength);
}

void FadingMarks::show(engine::Node* mark, float strength) const {
  if (show_) {
    show_(mark, strength);
    return;
  }
  // Clamped first, because converting a float outside 0 to 255 to a byte is undefined.
  mark->setOpacity(static_cast<std::uint8_t>(std::clamp(strength, 0.0f, kFullStrength)));
}

// Where marks overlap, the one added first wins.
engine::Node* FadingMarks::markAt(const engine::Rect& rect) const {
  for (const Entry& entry : entries_)
    if (PBase::reaches(rect, PBase::worldRect(entry.mark))) return entry.mark;
  return nullptr;
}

FadingMarks::Stroke FadingMarks::stroke(engine::Node* mark, float amount) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [mark](const Entry& entry) { return entry.mark.get() == mark; });
  if (found == entries_.end()) return Stroke::kMissed;
  found->strength = std::max(0.0f, found->strength - amount);
  show(mark, found->strength);
  // With a floor of 50 and strokes of 100, a mark at 255 goes to 155, then 55, and is cured by the
  // third stroke.
  if (found->strength > floor_) return Stroke::kWeaker;
  return cure(static_cast<std::size_t>(found - entries_.begin()));
}

FadingMarks::Stroke FadingMarks::cure(std::size_t index) {
  engine::RefPtr<engine::Node> mark = entries_[index].mark;  // alive until the report is done
  // Off the list before the fade begins, so strokes on the fading mark count as missed and it
  // can't be cured twice.
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  engine::FiniteTimeAction* fade = fadeOut_ ? fadeOut_(mark) : engine::FadeOut::create(kFadeSeconds);
  mark->runAction(engine::Sequence::create(fade, engine::Hide::create()));
  if (tool_) tool_->playFinishOneTreatAni(mark.get());
  if (!entries_.empty()) return Stroke::kCured;
  reportAllCured(mark);
  return Stroke::kAllCured;
}

void FadingMarks::reportAllCured(engine::Node* lastMark) {
  if (allCured_) {
    allCured_(lastMark);
    return;
  }
  PeopleModel* model = tool_ ? tool_->getModel() : nullptr;
  if (!model || !lastMark->getParent()) return;
  // The mark's position is in its parent's space, so it goes through world space to reach the
  // patient's.
  engine::Vec2 world = lastMark->getParent()->convertToWorldSpace(lastMark->getPosition());
  tool_->playFinishAllTreatAni(model->convertToNodeSpace(world));
}

bool FadingMarks::contains(const engine::Node* mark) const { return strengthOf(mark) >= 0; }

float FadingMarks::strengthOf(const engine::Node* mark) const {
  for (const Entry& entry : entries_)
    if (entry.mark.get() == mark) return entry.strength;
  return -1;
}

std::vector<engine::Node*> FadingMarks::marks() const {
  std::vector<engine::Node*> list;
  for (const Entry& entry : entries_) list.push_back(entry.mark);
  return list;
}
