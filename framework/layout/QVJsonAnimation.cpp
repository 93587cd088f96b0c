/*
 * Wraps key frame tweens in easing curves, and starts, stops and queries the prepared actions of
 * one animation. addNodeAction fills two vectors side by side; playing, stopping and querying walk
 * them by index, so entry i of one must belong to entry i of the other. Apart from a stopAll play,
 * which clears the node, a running action is found by its tag alone, so the tag has to be set
 * before playback. easeTween is static and touches none of this state.
 */
#include "framework/layout/QVJsonAnimation.h"

#include <array>

#include "engine/scene/ActionEase.h"

namespace {

using Easer = engine::ActionInterval* (*)(engine::ActionInterval*);

// Gives each easing class the same function signature, so that their create functions fit one
// table of plain pointers.
template <class Ease>
engine::ActionInterval* easeWith(engine::ActionInterval* tween) {
  return Ease::create(tween);
}

// Index = tween type - 1.
constexpr std::array<Easer, 27> kEasers = {
    easeWith<engine::EaseSineIn>, easeWith<engine::EaseSineOut>,
    easeWith<engine::EaseSineInOut>, easeWith<engine::EaseQuadraticActionIn>,
    easeWith<engine::EaseQuadraticActionOut>, easeWith<engine::EaseQuadraticActionInOut>,
    easeWith<engine::EaseCubicActionIn>, easeWith<engine::EaseCubicActionOut>,
    easeWith<engine::EaseCubicActionInOut>, easeWith<engine::EaseQuarticActionIn>,
    easeWith<engine::EaseQuarticActionOut>, easeWith<engine::EaseQuarticActionInOut>,
    easeWith<engine::EaseQuinticActionIn>, easeWith<engine::EaseQuinticActionOut>,
    easeWith<engine::EaseQuinticActionInOut>, easeWith<engine::EaseExponentialIn>,
    easeWith<engine::EaseExponentialOut>, easeWith<engine::EaseExponentialInOut>,
    easeWith<engine::EaseCircleActionIn>, easeWith<engine::EaseCircleActionOut>,
    easeWith<engine::EaseCircleActionInOut>, easeWith<engine::EaseElasticIn>,
    easeWith<engine::EaseBackOut>, easeWith<engine::EaseBackInOut>,
    easeWith<engine::EaseBounceIn>, easeWith<engine::EaseBounceOut>,
    easeWith<engine::EaseBounceInOut>,
};

}  // namespace

engine::ActionInterval* QVJsonAnimation::easeTween(engine::ActionInterval* tween, int tweenType,
                                                   const float* bezier, int bezierCount) {
  if (tweenType == -1 && bezier && bezierCount == 8)
    return engine::EaseBezierAction::create(tween, bezier[2], bezier[3], bezier[4], bezier[5]);
  // Type 4 reads index 3, quadratic in, and 27 reads the last entry. Type -1 without eight Bezier
  // numbers also ends here and comes back unchanged.
  if (tweenType < 1 || tweenType > static_cast<int>(kEasers.size())) return tween;
  return kEasers[static_cast<std::size_t>(tweenType - 1)](tween);
}

void QVJsonAnimation::addNodeAction(engine::Node* node, engine::Action* action) {
  // Either both vectors grow or neither does. A null action is normal input: a timeline without
  // usable frames yields one.
  if (!node || !action) return;
  animatedNodes_.emplace_back(node);
  nodeActions_.emplace_back(action);
}

void QVJsonAnimation::playAnimation(bool stopAll) {
  for (std::size_t i = 0; i < animatedNodes_.size(); ++i) {
    engine::Node* node = animatedNodes_[i].get();
    engine::Action* action = nodeActions_[i].get();
    if (stopAll) {
      node->stopAllActions();
    } else {
      while (node->getActionByTag(action->getTag())) node->stopActionByTag(action->getTag());
    }
    node->runAction(action);
  }
}

void QVJsonAnimation::stopAnimation() {
  for (std::size_t i = 0; i < animatedNodes_.size(); ++i) {
    // getActionByTag reports one match at a time, so the loop runs until no action with this tag
    // is left on the node.
    const int tag = nodeActions_[i]->getTag();
    while (animatedNodes_[i]->getActionByTag(tag)) animatedNodes_[i]->stopActionByTag(tag);
  }
}

bool QVJsonAnimation::isAnimationPlaying() const {
  for (std::size_t i = 0; i < animatedNodes_.size(); ++i) {
    if (animatedNodes_[i]->getActionByTag(nodeActions_[i]->getTag())) return true;
  }
  return false;
}
