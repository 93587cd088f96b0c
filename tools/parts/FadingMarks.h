#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine
class PBase;

// The marks a tool cures by strokes (a rubbed bruise, a scratch, a dirty tooth, a red eye). Each
// counted stroke takes strength off a mark and shows it (by default as the mark's opacity); at the
// floor or below the mark is cured: it fades out in 0.5 seconds and hides, the tool's finishing
// particles (playFinishOneTreatAni) play on it and it leaves the list. The stroke that cures the
// last listed mark reports the tool's cure, once: the all-cured callback, or by default the tool's
// playFinishAllTreatAni at that mark. A list that starts empty never reports anything.
// Rate limits are the tool's (StrokeLimiter); the marks stay owned by the scene, retained here.
class FadingMarks {
 public:
  enum class Stroke { kMissed, kWeaker, kCured, kAllCured };
  using Show = std::function<void(engine::Node* mark, float strength)>;
  using FadeOut = std::function<engine::FiniteTimeAction*(engine::Node* mark)>;
  using AllCured = std::function<void(engine::Node* lastMark)>;
  static constexpr float kFullStrength = 255;
  static constexpr float kFadeSeconds = 0.5f;

  // tool plays the particles and, by default, the cure report; floor: cured at or below it.
  FadingMarks(PBase* tool, float floor) : tool_(tool), floor_(floor) {}

  // Lists the mark with its strength and shows that strength at once.
  void add(engine::Node* mark, float strength = kFullStrength);
  void setShow(Show show) { show_ = std::move(show); }
  void setFadeOut(FadeOut fadeOut) { fadeOut_ = std::move(fadeOut); }
  void setOnAllCured(AllCured allCured) { allCured_ = std::move(allCured); }

  // The first listed mark whose world rectangle meets rect; null when none does.
  engine::Node* markAt(const engine::Rect& rect) const;
  // Takes amount off the mark's strength (not below 0); kMissed for a mark not listed.
  Stroke stroke(engine::Node* mark, float amount);

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  bool contains(const engine::Node* mark) const;
  float strengthOf(const engine::Node* mark) const;  // -1 for a mark not listed
  float getFloor() const { return floor_; }
  std::vector<engine::Node*> marks() const;

 private:
  struct Entry {
    engine::RefPtr<engine::Node> mark;
    float strength;
  };
  void show(engine::Node* mark, float strength) const;
  Stroke cure(std::size_t index);
  void reportAllCured(engine::Node* lastMark);

  PBase* tool_;  // owns this list
  float floor_;
  std::vector<Entry> entries_;
  Show show_;
  FadeOut fadeOut_;
  AllCured allCured_;
};
