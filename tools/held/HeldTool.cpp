/*
 * Drives a tool while the player holds it: each move places the icon, tests the hot spot's world
 * rectangle against the marks and passes the result to rub or rubNothing. The marks' own report of
 * the last cure leads to reportCure, which plays the finish and lets the tool go. The arrow and
 * the finish both take their place from inPatient.
 */
#include "tools/held/HeldTool.h"

#include "characters/DiseaseSprite.h"
#include "characters/PeopleModel.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Touch.h"
#include "framework/layout/QVLayerJson.h"
#include "tools/base/ToolRoom.h"

namespace {
constexpr float kTipOffset = 40;  // the arrow's point sits up and right of the mark
}

HeldTool::HeldTool(float floor, engine::Vec2 offset, bool zooms)
    : marks_(this, floor), offset_(offset), zooms_(zooms) {
  // The bare this is enough because marks_ is a member and its callback goes away with the tool.
  marks_.setOnAllCured([this](engine::Node* last) { reportCure(last); });
}

void HeldTool::showPickUpTip() {
  if (engine::Vec2 tip; tipTarget(&tip)) showTip(tip + engine::Vec2{kTipOffset, kTipOffset});
}

void HeldTool::onHeldMove(const ToolTouch& touch) {
  followFinger(touch, offset_);
  // The hot spot belongs to the icon, so the icon is moved before the test.
  if (engine::Node* mark = markUnder(worldRect(getHotSpot()))) rub(mark);
  else rubNothing();
}

void HeldTool::reportCure(engine::Node* lastMark) {
  playFinishAllTreatAni(inPatient(lastMark));
  letGo();
}

bool HeldTool::tipTarget(engine::Vec2* point) const {
  if (marks_.empty()) return false;
  *point = inPatient(marks_.marks().front());
  return true;
}

engine::Vec2 HeldTool::inPatient(engine::Node* node) const {
  if (!node || !node->getParent() || !getModel()) return {};
  // Goes through world space because a node's position counts from its own parent, which need not
  // be the patient.
  return getModel()->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

DiseaseSprite* HeldTool::addMark(const std::string& picture, const std::string& bone, int z) {
  DiseaseSprite* mark = getModel() ? DiseaseSprite::create(picture, getModel()) : nullptr;
  if (!mark) return nullptr;
  mark->setBoneName(bone);
  mark->update(0);  // on the bone from the first frame
  getModel()->addChild(mark, z);
  return mark;
}

engine::ParticleSystem* HeldTool::puff(const char* file, engine::Node* parent, engine::Vec2 at, int z,
                                       float seconds) {
  engine::ParticleSystem* particles = parent ? engine::ParticleSystem::create(file) : nullptr;
  if (!particles) return nullptr;
  particles->setAutoRemoveOnFinish(true);
  particles->setPosition(at);
  parent->addChild(particles, z);
  if (seconds <= 0) return particles;
  // CallFuncN hands over the node that runs the action, here the particle system itself, so the
  // cast holds.
  auto stop = [](engine::Node* node) { static_cast<engine::ParticleSystem*>(node)->stopSystem(); };
  particles->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                                engine::CallFuncN::create(stop)));
  return particles;
}
