/*
 * Extends the framework sprite with a title label made on first use, feedback on clicks and an
 * idle animation started on entering the scene. A click passes through doEventClick, which drops
 * it during a tagged bounce, otherwise plays the chosen effect and then hands it to QVSprite. The
 * click and the periodic idle animation share one bounce sequence.
 */
#include "framework/QVButton.h"

#include "engine/scene/Actions.h"
#include "engine/scene/LabelTTF.h"
#include "platform/QVUtils.h"

namespace {

// Absolute scales, 0.1 s each: whatever the scale before, the button ends at 1.0.
engine::Sequence* bounce() {
  std::vector<engine::FiniteTimeAction*> steps;
  for (float scale : {1.2f, 1.0f, 1.15f, 1.0f, 1.1f, 1.0f})
    steps.push_back(engine::ScaleTo::create(0.1f, scale));
  return engine::Sequence::create(steps);
}

}  // namespace

QVButton* QVButton::create() {
  return make<QVButton>([](QVButton* b) { return b->init(); });
}

QVButton* QVButton::create(const std::string& file) {
  return make<QVButton>([&](QVButton* b) { return b->initWithFile(file); });
}

// Each title setter calls this first, so they work in any order. The label is centred on the
// content size of that moment and stays hidden until setTitle gets a text.
void QVButton::checkLabelControl() {
  if (titleControl_) return;
  titleControl_ = engine::LabelTTF::create("", "Arial", 20);
  if (!titleControl_) return;
  titleControl_->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
  engine::Size size = getContentSize();
  titleControl_->setPosition(engine::Vec2{size.width / 2, size.height / 2});
  titleControl_->setVisible(false);
  addChild(titleControl_);
}

void QVButton::setTitle(const char* text) {
  checkLabelControl();
  if (!titleControl_) return;
  if (text) titleControl_->setString(text);
  titleControl_->setVisible(text != nullptr);
}

void QVButton::setTitleFont(const char* fontName) {
  checkLabelControl();
  if (titleControl_ && fontName) titleControl_->setFontName(fontName);
}

void QVButton::setTitleColor(const engine::Color3B& color) {
  checkLabelControl();
  if (titleControl_) titleControl_->setColor(color);
}

void QVButton::setTitleFontSize(float size) {
  checkLabelControl();
  if (titleControl_) titleControl_->setFontSize(size);
}

void QVButton::playEffectScale() {
  engine::Sequence* action = bounce();
  // doEventClick looks for this tag. The idle bounce carries none, so it does not block clicks.
  action->setTag(kBounceTag);
  runAction(action);
}

void QVButton::doEventClick(engine::Node* node, void* data) {
  if (buttonClickEffect != 0) {
    if (getActionByTag(kBounceTag)) return;  // still bouncing: the click is dropped
    if (!clickSoundName.empty()) QVUtils::playEffect(clickSoundName);
    if (buttonClickEffect == 1) playEffectScale();
  }
  QVSprite::doEventClick(node, data);
}

void QVButton::onEnter() {
  QVSprite::onEnter();
  runIdleEffect();
}

void QVButton::runIdleEffect() {
  if (idleEffect == 1) {
    // The wait comes first, so a cycle lasts 5 + 0.6 = 5.6 s and nothing moves on entry.
    runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(5), bounce())));
  } else if (idleEffect == 2) {
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(1, 0.8f), engine::ScaleTo::create(1, 1.0f))));
  }
}
