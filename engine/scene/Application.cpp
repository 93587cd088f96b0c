/*
 * Keeps one process-wide pointer to the current application and one factory that builds it on
 * request.
 */
#include "engine/scene/Application.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

Application* living = nullptr;

Application::Factory& registeredFactory() {
  static Application::Factory factory;  // built on first use, so registering at load time is safe
  return factory;
}

}  // namespace

Application::Application() {
  if (living) MB_LOGW("Application", "a second application replaces the first as the instance");
  living = this;
}

Application::~Application() {
  // A replaced application must not clear the pointer to the one that took over.
  if (living == this) living = nullptr;
}

Application* Application::getInstance() { return living; }

void Application::registerFactory(Factory factory) { registeredFactory() = std::move(factory); }

bool Application::hasRegisteredFactory() { return static_cast<bool>(registeredFactory()); }

std::unique_ptr<Application> Application::createRegistered() {
  // An empty std::function throws when called, hence the check.
  return registeredFactory() ? registeredFactory()() : nullptr;
}

}  // namespace engine
