/*
 * Shows which tools of the treatment room have done their work, as ticks beside copies of the
 * tools' icons. The room reaches show() through an opener registered with Treat at load time.
 * show() finds the room's list by its tag or builds it, then starts the base class's pop-in, which
 * ends by calling onShowed() for the new ticks. A tick's visibility is the record of what was
 * already shown, so no separate list of seen tools is kept.
 */
#include "scenes/Task/CheckList.h"

#include <vector>

#include "engine/scene/Actions.h"
#include "framework/QVSprite.h"
#include "framework/layout/QVLayerJson.h"
#include "platform/QVUtils.h"
#include "scenes/Treat/Treat.h"
#include "tools/base/PBase.h"

namespace {

std::string oneDigit(const std::string& prefix, int n) { return QVUtils::stringAddInt(prefix, n, 1); }

// The treatment room opens the list through this hook, set when the library loads.
const bool kOpenerSet = (Treat::setCheckListOpener([](Treat* treat) { CheckList::show(treat); }), true);

}  // namespace

CheckList* CheckList::show(Treat* treat) {
  if (!treat) return nullptr;
  auto* list = dynamic_cast<CheckList*>(treat->getChildByTag(kTag));
  if (!list) {
    list = create(treat);
    if (!list) return nullptr;
    treat->addChild(list, kZOrder, kTag);
  }
  list->popIn();
  return list;
}

bool CheckList::init(Treat* treat) {
  // initBoard() has to succeed and treat_ has to be set before the icons are placed, since
  // placeToolIcon() uses both.
  if (!QVLayer::init() || !initBoard(kLayoutFile)) return false;
  treat_ = treat;
  getLayout()->setSubNodeOnClick("close", this, &CheckList::onCloseButtonClick, 2, kButtonPriority, true);
  for (int plate = 1; plate <= Treat::kPlateCount; ++plate) placeToolIcon(plate);
  setVisible(false);
  return true;
}

// A copy of the tool's own icon in the placeholder's place, at 0.8 of the icon's scale.
void CheckList::placeToolIcon(int plate) {
  PBase* tool = treat_->getToolOnPlate(plate);
  engine::Node* placeholder = getLayout()->getSubNodeByKey(oneDigit("icon", plate));
  if (!tool || !placeholder) return;
  std::string file = QVUtils::stringAddInt("game/json/p", tool->getToolNo(), 2) + ".json";
  QVLayerJson* toolLayout = QVLayerJson::create(file);
  engine::Node* icon = toolLayout ? toolLayout->getSubNodeByKey("icon") : nullptr;
  if (!icon) return;
  // Keeps the icon alive between leaving its own layout and joining this one; the release below
  // gives this hold back.
  icon->retain();
  icon->removeFromParentAndCleanup(false);
  icon->setVisible(true);
  placeholder->removeAllChildren();
  // Read before the swap, because the placeholder leaves the layout in it.
  engine::Vec2 position = placeholder->getPosition();
  if (getLayout()->replaceSubNode(oneDigit("icon", plate), icon, false)) {
    icon->setPosition(position);
    icon->setScaleX(icon->getScaleX() * 0.8f);
    icon->setScaleY(icon->getScaleY() * 0.8f);
  }
  icon->release();
  // A hidden tick means "not shown yet" to onShowed().
  if (QVSprite* check = getLayout()->getSubSpriteByKey(oneDigit("check", plate))) check->setVisible(false);
}

void CheckList::onCloseButtonClick(engine::Node*, void*) { popOut(); }

// Pops in the ticks of the tools completed since the last opening, 0.1 s apart.
void CheckList::onShowed() {
  int k = 0;
  for (int plate = 1; plate <= Treat::kPlateCount; ++plate) {
    PBase* tool = treat_->getToolOnPlate(plate);
    QVSprite* check = getLayout()->getSubSpriteByKey(oneDigit("check", plate));
    if (!tool || !check || !tool->getIsCompleted() || check->isVisible()) continue;
    float scale = check->getSavedScale();
    check->setScale(0);
    // k counts the new ticks, not the plates: if plates 2 and 5 are new, they start after 0.5 and
    // 0.6 s.
    check->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f + 0.1f * static_cast<float>(k++)), engine::Show::create(),
        engine::ScaleTo::create(0.3f, scale * 1.2f), engine::ScaleTo::create(0.1f, scale)));
  }
}
