#include "engine/scene/TransitionFade.h"

#include "engine/scene/ActionAppearance.h"
#include "engine/scene/ActionCompound.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float seconds, Scene* incoming, Color3B color) {
  return createAutoreleased<TransitionFade>(seconds, incoming, color);
}

bool TransitionFade::init(float seconds, Scene* incoming, Color3B color) {
  color_ = color;
  return initWithDuration(seconds, incoming);
}

void TransitionFade::onEnter() {
  TransitionScene::onEnter();
  getInScene()->setVisible(false);
  LayerColor* curtain = LayerColor::create({color_.r, color_.g, color_.b, 0});
  addChild(curtain, 2, kFadeLayerTag);
  float half = getDuration() / 2;
  curtain->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                                      FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

void TransitionFade::onExit() {
  TransitionScene::onExit();
  removeChildByTag(kFadeLayerTag);
}

}  // namespace engine
