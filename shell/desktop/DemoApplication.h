#pragma once

#include "engine/scene/Application.h"

namespace mibbo::desktop {

// What the host runs when the game core registers no application: the engine's demo scene on a
// 1024 x 768 no-border design resolution at 60 frames a second.
class DemoApplication : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

}  // namespace mibbo::desktop
