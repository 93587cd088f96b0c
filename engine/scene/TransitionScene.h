#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that shows the change from the running (outgoing) scene to an incoming one, and then
// hands over to the incoming scene. Touches are not dispatched while it runs.
//
// Life cycle: when the transition takes over, the outgoing scene gets onExitTransitionDidStart
// and the incoming one onEnter; when it is over (finish), the director replaces the transition by
// the incoming scene in the same frame: the outgoing scene gets onExit (and cleanup when the
// transition replaced it rather than covering it through pushScene), the incoming one
// onEnterTransitionDidFinish. A transition that leaves before it is over takes the incoming scene
// out with it.
class TransitionScene : public Scene {
 public:
  virtual bool initWithDuration(float seconds, Scene* incoming);

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  void finish();         // hands over to the incoming scene
  void hideOutShowIn();  // from now on only the incoming scene is drawn
  Scene* getInScene() const { return in_.get(); }
  Scene* getOutScene() const { return out_.get(); }
  float getDuration() const { return duration_; }
  bool isFinished() const { return finished_; }

 protected:
  TransitionScene() = default;
  void setInSceneOnTop(bool onTop) { inSceneOnTop_ = onTop; }

 private:
  RefPtr<Scene> in_;
  RefPtr<Scene> out_;
  float duration_ = 0;
  bool inSceneOnTop_ = true;
  bool finished_ = false;
  bool cleanupOutgoing_ = true;
};

}  // namespace engine
