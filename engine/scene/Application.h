#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// The game's entry points, called by the host shell: once when the application has finished
// launching (the shell's GL view is attached to the director by then), and every time it goes to
// the background and comes back. Main thread only.
//
// The game core registers its one application class at load time with
// MIBBO_REGISTER_APPLICATION(AppDelegate); the shell creates it with `createRegistered` and
// destroys it when the process ends.
class Application {
 public:
  using Factory = std::function<std::unique_ptr<Application>()>;

  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
  // Asked by a shell's page for parents: forget the player's progress as if the game had just been
  // installed and start again at the first screen. False when there is nothing to forget.
  virtual bool startOver() { return false; }

  static Application* getInstance();  // the living application, or null
  static void registerFactory(Factory factory);
  static bool hasRegisteredFactory();
  static std::unique_ptr<Application> createRegistered();  // null when nothing is registered

  // A development option of the host (`--scene NAME`): the scene to open first; "" = the normal
  // start. Set before launching.
  void setLaunchScene(const std::string& name) { launchScene_ = name; }
  const std::string& getLaunchScene() const { return launchScene_; }
  // Further development options of the host for the game ("story", "mode"); "" when not given.
  void setLaunchOption(const std::string& name, const std::string& value) { launchOptions_[name] = value; }
  std::string getLaunchOption(const std::string& name) const {
    auto found = launchOptions_.find(name);
    return found == launchOptions_.end() ? std::string() : found->second;
  }

 private:
  std::string launchScene_;
  std::map<std::string, std::string> launchOptions_;
};

// Registers T (default-constructible, derived from Application) when the library loads.
template <typename T>
struct ApplicationRegistration {
  ApplicationRegistration() {
    Application::registerFactory([] { return std::unique_ptr<Application>(new T()); });
  }
};

}  // namespace engine

#define MIBBO_REGISTER_APPLICATION(Type) \
  static const ::engine::ApplicationRegistration<Type> mibbo_application_registration_##Type
