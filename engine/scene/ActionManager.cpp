/*
 * Keeps one list of running target and action pairs and steps it at every update, in the order of
 * adding. The set of raw action pointers mirrors that list and answers membership checks, so code
 * that adds or removes an entry must change both. Pausing only marks a target: its entries stay
 * listed and are skipped while the mark is there.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  if (contains(action)) return;  // an action runs on one target at a time
  if (paused) paused_.insert(target);
  running_.push_back({target, action});
  runningSet_.insert(action);
  // Comes last, so the action is already registered if starting it calls back into the manager.
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  auto at = std::find_if(running_.begin(), running_.end(),
                         [action](const Entry& e) { return e.action.get() == action; });
  if (at == running_.end()) return;
  Entry keep = std::move(*at);  // released after the entry left the list
  running_.erase(at);
  runningSet_.erase(action);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  // Holds the entries until return, so a target or action that dies with them finds the list, the
  // set and the pause marks already updated.
  std::vector<Entry> removed;
  std::erase_if(running_, [&](Entry& e) {
    if (e.target.get() != target) return false;
    runningSet_.erase(e.action.get());
    removed.push_back(std::move(e));
    return true;
  });
  paused_.erase(target);
}

void ActionManager::removeAllActions() {
  std::vector<Entry> removed;
  removed.swap(running_);
  runningSet_.clear();
  paused_.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const Entry& e : running_) {
    if (e.target.get() == target && e.action->getTag() == tag) return e.action.get();
  }
  return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
  return std::count_if(running_.begin(), running_.end(),
                       [target](const Entry& e) { return e.target.get() == target; });
}

void ActionManager::pauseTarget(Node* target) { paused_.insert(target); }

void ActionManager::resumeTarget(Node* target) { paused_.erase(target); }

bool ActionManager::isTargetPaused(const Node* target) const {
  return paused_.count(target) != 0;
}

void ActionManager::update(float dt) {
  std::vector<Entry> snapshot = running_;  // keeps targets and actions alive through the frame
  for (const Entry& entry : snapshot) {
    // Both checks are made at each entry's turn, so a removal or pause by an earlier action takes
    // effect within the same frame.
    if (contains(entry.action.get()) && !isTargetPaused(entry.target.get())) stepOne(entry, dt);
  }
}

void ActionManager::stepOne(const Entry& entry, float dt) {
  entry.action->step(dt);
  // The step may have removed the action (a callback that stops its target's actions).
  if (!entry.action->isDone() || !contains(entry.action.get())) return;
  // Runs while the action is still listed; if stop() removes the action itself, the removeAction
  // below finds nothing and returns.
  entry.action->stop();
  removeAction(entry.action.get());
}

bool ActionManager::contains(const Action* action) const {
  return runningSet_.count(action) != 0;
}

}  // namespace engine
