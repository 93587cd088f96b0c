/*
 * Checks that the factory registered for an Application subclass is the one createRegistered()
 * builds from, and that getInstance() reports the built object until it is destroyed. Registration
 * is static state, so the test clears it at both ends.
 */
#include "engine/scene/Application.h"

#include <gtest/gtest.h>

namespace {

using engine::Application;

class CountingApplication : public Application {
 public:
  bool applicationDidFinishLaunching() override { return ++launches > 0; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
  int launches = 0;
};

TEST(ApplicationTest, TheRegisteredClassIsWhatTheShellCreates) {
  Application::registerFactory(nullptr);
  EXPECT_FALSE(Application::hasRegisteredFactory());
  EXPECT_EQ(Application::createRegistered(), nullptr);

  { engine::ApplicationRegistration<CountingApplication> registration; }
  // The registration object is already gone here; what it registered stays in force.
  auto app = Application::createRegistered();
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(Application::getInstance(), app.get());
  EXPECT_TRUE(app->applicationDidFinishLaunching());
  EXPECT_EQ(dynamic_cast<CountingApplication*>(app.get())->launches, 1);
  app.reset();
  EXPECT_EQ(Application::getInstance(), nullptr);
  Application::registerFactory(nullptr);
}

}  // namespace
