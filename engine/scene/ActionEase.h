#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Easing.h"

namespace engine {

// Runs an interval action with eased progress. The ends are exact: progress 0 and 1 pass through
// unchanged, so the inner action still ends on its end value.
class ActionEase : public ActionInterval {
 public:
  bool init(ActionInterval* inner);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float progress) override;
  ActionInterval* getInnerAction() const { return inner_.get(); }

 protected:
  virtual float ease(float progress) const = 0;

  RefPtr<ActionInterval> inner_;
};

// An ease by a fixed curve.
template <float (*Curve)(float)>
class EaseCurve : public ActionEase {
 public:
  static EaseCurve* create(ActionInterval* inner) { return createAutoreleased<EaseCurve>(inner); }
  EaseCurve* clone() const override { return copyTag(create(inner_->clone()), *this); }

 protected:
  float ease(float t) const override { return Curve(t); }
};

// An ease by a curve with one parameter (a rate or a period). The default is given in
// thousandths, since not every compiler takes a float as a template argument yet.
template <float (*Curve)(float, float), int kDefaultThousandths>
class EaseCurveWithParameter : public ActionEase {
 public:
  static constexpr float kDefault = kDefaultThousandths / 1000.0f;

  static EaseCurveWithParameter* create(ActionInterval* inner, float parameter = kDefault) {
    return createAutoreleased<EaseCurveWithParameter>(inner, parameter);
  }
  bool init(ActionInterval* inner, float parameter) {
    parameter_ = parameter;
    return ActionEase::init(inner);
  }
  EaseCurveWithParameter* clone() const override {
    return copyTag(create(inner_->clone(), parameter_), *this);
  }
  float getParameter() const { return parameter_; }

 protected:
  float ease(float t) const override { return Curve(t, parameter_); }

 private:
  float parameter_ = kDefault;
};

using EaseIn = EaseCurveWithParameter<easing::rateIn, 2000>;  // rate
using EaseOut = EaseCurveWithParameter<easing::rateOut, 2000>;
using EaseInOut = EaseCurveWithParameter<easing::rateInOut, 2000>;
using EaseSineIn = EaseCurve<easing::sineIn>;
using EaseSineOut = EaseCurve<easing::sineOut>;
using EaseSineInOut = EaseCurve<easing::sineInOut>;
using EaseQuadraticActionIn = EaseCurve<easing::quadraticIn>;
using EaseQuadraticActionOut = EaseCurve<easing::quadraticOut>;
using EaseQuadraticActionInOut = EaseCurve<easing::quadraticInOut>;
using EaseCubicActionIn = EaseCurve<easing::cubicIn>;
using EaseCubicActionOut = EaseCurve<easing::cubicOut>;
using EaseCubicActionInOut = EaseCurve<easing::cubicInOut>;
using EaseQuarticActionIn = EaseCurve<easing::quarticIn>;
using EaseQuarticActionOut = EaseCurve<easing::quarticOut>;
using EaseQuarticActionInOut = EaseCurve<easing::quarticInOut>;
using EaseQuinticActionIn = EaseCurve<easing::quinticIn>;
using EaseQuinticActionOut = EaseCurve<easing::quinticOut>;
using EaseQuinticActionInOut = EaseCurve<easing::quinticInOut>;
using EaseExponentialIn = EaseCurve<easing::exponentialIn>;
using EaseExponentialOut = EaseCurve<easing::exponentialOut>;
using EaseExponentialInOut = EaseCurve<easing::exponentialInOut>;
using EaseCircleActionIn = EaseCurve<easing::circleIn>;
using EaseCircleActionOut = EaseCurve<easing::circleOut>;
using EaseCircleActionInOut = EaseCurve<easing::circleInOut>;
using EaseElasticIn = EaseCurveWithParameter<easing::elasticIn, 300>;  // period
using EaseElasticOut = EaseCurveWithParameter<easing::elasticOut, 300>;
using EaseElasticInOut = EaseCurveWithParameter<easing::elasticInOut, 300>;
using EaseBackIn = EaseCurve<easing::backIn>;
using EaseBackOut = EaseCurve<easing::backOut>;
using EaseBackInOut = EaseCurve<easing::backInOut>;
using EaseBounceIn = EaseCurve<easing::bounceIn>;
using EaseBounceOut = EaseCurve<easing::bounceOut>;
using EaseBounceInOut = EaseCurve<easing::bounceInOut>;

// An ease by a cubic Bezier in the progress (see easing::cubicBezier). It follows the curve at the
// ends too, so the inner action starts at progress a and ends at progress d.
class EaseBezierAction : public ActionEase {
 public:
  static EaseBezierAction* create(ActionInterval* inner, float a, float b, float c, float d);
  bool init(ActionInterval* inner, float a, float b, float c, float d);
  void update(float progress) override;
  EaseBezierAction* clone() const override;

 protected:
  float ease(float t) const override;

 private:
  float a_ = 0, b_ = 0, c_ = 1, d_ = 1;
};

}  // namespace engine
