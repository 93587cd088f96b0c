// Shell actions through the installed ShellBridge.

#include "platform/QVUtils.h"

#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "platform/PlatformLogMessages.h"
#include "platform/QVUtilsTimer.h"
#include "platform/ShellAction.h"
#include "platform/ShellBridge.h"

namespace {

// Sends numbered actions, each with one text argument, to the installed shell and hands back its
// answers. Requests leave through callaction_void, sendCallbackAction or callaction_retstr, which
// start the timer before calling the shell and turn a null text into an empty one. The other
// methods pack their fields into that one text or interpret the answer. Only the device type is
// remembered between calls.
const char* orEmpty(const char* text) { return text ? text : ""; }

// The shell's answers reach the engine thread through the timer; it listens from the first call.
void listenToShell() { QVUtilsTimer::shared()->start(); }

// "%Y%m%d%H%M%S" of the engine clock in local time.
std::string localTimeStamp() {
  // The clock counts milliseconds and time_t seconds. The stamp therefore changes once a second,
  // and two saves under one name within the same second get the same path.
  std::time_t seconds = static_cast<std::time_t>(engine::Clock::nowMilliseconds() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return text;
}

}  // namespace

void QVUtils::callaction_void(int action, const char* text) {
  PLATFORM_LOG(Debug, kLogTag, ShellActionSent, action);
  listenToShell();
  ShellBridge::current().actionVoid(action, orEmpty(text));
}

void QVUtils::sendCallbackAction(int action, int id, const char* text) {
  PLATFORM_LOG(Debug, kLogTag, ShellCallbackActionSent, action);
  // Started before the action goes out, so the timer is already listening when an answer arrives.
  // This runs on every action, so start has to tolerate repeated calls.
  listenToShell();
  ShellBridge::current().actionVoidCallback(action, id, orEmpty(text));
}

std::string QVUtils::callaction_retstr(int action, const char* text) {
  listenToShell();
  return ShellBridge::current().actionReturnString(action, orEmpty(text));
}

void QVUtils::openURL(const char* address) { callaction_void(ShellAction::kOpenUrl, address); }

void QVUtils::sendEMail(const char* to, const char* subject, const char* body,
                        const char* attachment) {
  const char* fields[] = {to, subject, body, attachment};
  // Counts down past null fields at the end but keeps at least the first. With only to set, the
  // argument is just to; with body alone null it is "to|subject||attachment", so later fields keep
  // their place.
  std::size_t count = 4;
  while (count > 1 && !fields[count - 1]) --count;
  std::string argument = orEmpty(fields[0]);
  for (std::size_t i = 1; i < count; ++i) argument += std::string("|") + orEmpty(fields[i]);
  callaction_void(ShellAction::kSendMail, argument.c_str());
}

void QVUtils::facebookUploadPhoto(const char* imagePath, const char* text, const char* appId) {
  // The order differs from the parameters: the app id goes first, then the image path, then the
  // text.
  std::string argument = std::string(orEmpty(appId)) + "|" + orEmpty(imagePath) + "|" + orEmpty(text);
  callaction_void(ShellAction::kSocialUpload, argument.c_str());
}

void QVUtils::callRating(int action, const char* title, const char* message, const char* link,
                         bool flag) {
  // The flag travels as the last field, so "Hi", "Rate us", a null link and true give "Hi,Rate
  // us,,1".
  std::string argument = std::string(orEmpty(title)) + "," + orEmpty(message) + "," +
                         orEmpty(link) + "," + (flag ? "1" : "0");
  callaction_void(action, argument.c_str());
}

void QVUtils::checkRatingOnStartup(const char* title, const char* message, const char* link,
                                   bool flag) {
  callRating(ShellAction::kRatingOnStartup, title, message, link, flag);
}

void QVUtils::promptForRating(const char* title, const char* message, const char* link, bool flag) {
  callRating(ShellAction::kRatingNow, title, message, link, flag);
}

std::string QVUtils::getDeviceType() {
  // A separate flag marks the question as asked, so an empty answer is cached too and the shell is
  // not asked again until forgetDeviceType.
  if (!s_deviceTypeAsked) s_deviceType = callaction_retstr(ShellAction::kDeviceType, "");
  s_deviceTypeAsked = true;
  return s_deviceType;
}

bool QVUtils::isSmallScreen() { return startWith(getDeviceType(), "iPhone"); }

std::string QVUtils::getTemporaryFolderPath() {
  // Asked anew on each call, unlike the device type.
  std::string folder = callaction_retstr(ShellAction::kTemporaryFolder, "");
  return folder.empty() ? engine::FileUtils::getInstance()->getWritablePath() : folder;
}

void QVUtils::showForParentDialog(const char* key, const char* address) {
  std::string argument = std::string(orEmpty(key)) + "|" + orEmpty(address);
  callaction_void(ShellAction::kParentsPage, argument.c_str());
}

std::string QVUtils::saveLastScreenShotToSystemAlbum(const char* name, bool asJpeg) {
  // A null name reaches the shell as "" and adds nothing to the file name below.
  std::string folder = callaction_retstr(ShellAction::kGalleryFolder, name);
  std::string path;
  if (folder.empty()) {
    MB_LOGW(kLogTag, "%s: %s", "saveLastScreenShotToSystemAlbum", "the shell named no gallery folder");
  } else {
    path = folder + "/" + orEmpty(name) + localTimeStamp() + (asJpeg ? ".jpg" : ".png");
    // An empty path stands for failure from here on: it holds back the action that carries the
    // path and becomes the return value.
    if (!saveLastScreenShotTo(path, asJpeg)) path.clear();
  }
  if (!path.empty()) callaction_void(ShellAction::kSavedToGallery, path.c_str());
  // Sent after failures as well, so it does not tell that a picture was written; the returned path
  // does.
  callaction_void(ShellAction::kGallerySaved, "");
  return path;
}
