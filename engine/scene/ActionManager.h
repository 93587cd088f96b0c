#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Runs the actions of all nodes, once a frame, from the scheduler. Retains each target while it
// has actions and each action while it runs. Actions added during a frame's update are first
// stepped on the next frame; actions removed during it are not stepped again. Removing an action
// does not call its stop(); only an action that finishes is stopped.
class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts the action on the target at once; a paused target's actions wait until it resumes.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);  // the first action with the tag
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t numberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  struct Entry {
    RefPtr<Node> target;
    RefPtr<Action> action;
  };
  bool contains(const Action* action) const;
  void stepOne(const Entry& entry, float dt);

  std::vector<Entry> running_;  // in the order the actions were added
  std::unordered_set<const Action*> runningSet_;  // the actions of running_, for fast lookups
  std::unordered_set<const Node*> paused_;
};

}  // namespace engine
