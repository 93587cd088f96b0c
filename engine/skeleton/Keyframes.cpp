/*
 * Solves a Bezier segment for easedFraction, which has already clamped t to [0, 1].
 */
#include "engine/skeleton/Keyframes.h"

namespace engine::skeleton {

float Keyframes::solvedFraction(int curve, float t) const { return solved_[curve].apply(t); }

}  // namespace engine::skeleton
