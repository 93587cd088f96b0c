/*
 * Wraps a layout in a modal dialog, hangs it in the room and keeps opening and closing paired
 * through open_. init builds the layout, then the dialog around it; open() and close() act only
 * when they change the state, so sounds and the closed callback come once per change.
 */
#include "tools/parts/ToolPopup.h"

#include "app/AppDelegate.h"
#include "app/SoundConfig.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "framework/QVActionRemove.h"
#include "framework/layout/QVLayerJson.h"
#include "kit/ZFModalDialog.h"
#include "tools/base/PBase.h"
#include "tools/base/ToolRoom.h"

ToolPopup* ToolPopup::create(ToolRoom* room, const std::string& layoutPath) {
  return engine::createAutoreleased<ToolPopup>(room, layoutPath);
}

bool ToolPopup::init(ToolRoom* room, const std::string& layoutPath) {
  if (!room || !QVLayer::init()) return false;
  layout_ = QVLayerJson::create(layoutPath);
  if (!layout_) return false;
  placeAsScreenRoot(layout_);
  layout_->noClickMoveEffect();
  layout_->setSubNodeOnClick(kCloseKey, this, &ToolPopup::onCloseClick, -1, kButtonTouchPriority, true);
  dialog_ = zf::ZFModalDialog::create(layout_);
  if (!dialog_) return false;
  addChild(dialog_);
  // Joining the room comes last, so an init that fails earlier leaves nothing behind in it. From
  // here the room's node holds the pop-up.
  room->getRoomNode()->addChild(this, kZOrder);
  return true;
}

void ToolPopup::open() {
  if (open_) return;
  open_ = true;
  SoundConfig::sharedSoundConfig()->playEffect(kOpenSound);
  dialog_->show(zf::kZFModalDialogAnimationPop);
}

void ToolPopup::close(bool remove) {
  if (!open_) return;
  // Cleared before the callback runs, so a close() called from inside it returns at once.
  open_ = false;
  SoundConfig::sharedSoundConfig()->playEffect(kCloseSound);
  dialog_->close(false);
  if (remove) {
    // The dialog is a child of this node, so the pop-up waits out the dialog's removal delay
    // before it leaves the room.
    runAction(engine::Sequence::create(engine::DelayTime::create(zf::ZFModalDialog::kRemoveDelay),
                                       QVActionRemove::create()));
  }
  if (onClosed_) onClosed_(this);
}

QVBase* ToolPopup::raiseAboveDialog(const std::string& key) {
  QVBase* node = QVBase::convertToQVBase(layout_->getSubNodeByKey(key));
  if (!node) return nullptr;
  node->swallowTouches = true;
  node->setNewTouchPriority(kButtonTouchPriority);
  // A node that took no touches when it entered the room is registered now.
  engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
  if (node->nodeInstance()->isRunning() && !dispatcher->isRegistered(node->touchDelegateInstance()))
    node->addTouchDelegate();
  return node;
}

void ToolPopup::onCloseClick(engine::Node*, void*) { close(); }
