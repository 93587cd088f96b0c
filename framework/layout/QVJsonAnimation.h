#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Node.h"

// One named timeline animation of a layout: a prepared action per animated node, each tagged with
// the timeline's action tag. The actions are built once when the layout loads and reused by every
// play, which restarts them from their first key frame.
class QVJsonAnimation {
 public:
  void addNodeAction(engine::Node* node, engine::Action* action);

  // The tween wrapped in the easing of a key frame's "tweenType": -1 a cubic Bezier in the
  // progress with the values at 2..5 of an 8-number bezier (linear otherwise), 0 linear, 1-27 the
  // sine, quadratic, cubic, quartic, quintic, exponential, circle (in, out, in-out), elastic in,
  // back (out, in-out) and bounce (in, out, in-out) curves; any other value linear.
  static engine::ActionInterval* easeTween(engine::ActionInterval* tween, int tweenType,
                                           const float* bezier, int bezierCount);

  // Runs every node's action from its start; stopAll first stops all of the node's actions,
  // otherwise only those with this animation's tags (so replaying never stacks two copies).
  void playAnimation(bool stopAll);
  void stopAnimation();  // nodes stay where they are
  bool isAnimationPlaying() const;

  float duration = 0;  // seconds: the end of the longest node timeline
  bool loop = false;
  std::size_t nodeCount() const { return animatedNodes_.size(); }
  engine::Node* nodeAt(std::size_t index) const { return animatedNodes_[index].get(); }
  engine::Action* actionAt(std::size_t index) const { return nodeActions_[index].get(); }

 private:
  // Retained, so that a node that game code took out of the tree is still safe to animate.
  std::vector<engine::RefPtr<engine::Node>> animatedNodes_;
  std::vector<engine::RefPtr<engine::Action>> nodeActions_;  // parallel to animatedNodes_
};
