#include "platform/QVUtils.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

#include "engine/actions/TransitionFade.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/base/Clock.h"
#include "engine/nodes/Node.h"
#include "platform/QVUtilsTimer.h"
#include "platform/ShellAction.h"
#include "platform/ShellBridge.h"

namespace {

constexpr const char* kAppDataPrefix = "/data/data/";

std::map<std::string, std::int64_t>& lastClicks() {
  static std::map<std::string, std::int64_t> clicks;  // entries are never removed
  return clicks;
}

// Names answered by the shell, each followed by '|'; a final name without '|' is dropped.
void appendShellListing(const std::string& folder, const std::string& suffix,
                        std::vector<std::string>& list) {
  std::string answer =
      ShellBridge::current().actionReturnString(ShellAction::kListFolder, folder + "|" + suffix);
  std::size_t start = 0;
  for (std::size_t bar = answer.find('|'); bar != std::string::npos; bar = answer.find('|', start)) {
    list.push_back(folder + "/" + answer.substr(start, bar - start));
    start = bar + 1;
  }
}

void appendDirectoryListing(const std::string& folder, const std::string& suffix,
                            std::vector<std::string>& list) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.empty() || name[0] == '.' || !QVUtils::endWith(name, suffix)) continue;
    std::string path = folder + "/" + name;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    list.push_back(path);
  }
  closedir(dir);
}

}  // namespace

std::string QVUtils::stringAddInt(const std::string& prefix, int n, int width) {
  std::string text = prefix;
  stringAddInt(&text, n, width);
  return text;
}

void QVUtils::stringAddInt(std::string* text, int n, int width) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%0*d", width, n);
  text->append(digits);
}

bool QVUtils::startWith(const std::string& text, const std::string& prefix) {
  return text.starts_with(prefix);
}

bool QVUtils::endWith(const std::string& text, const std::string& suffix) {
  return text.ends_with(suffix);
}

bool QVUtils::replace(std::string* text, const std::string& from, const std::string& to) {
  std::size_t at = text->find(from);
  if (at == std::string::npos) return false;
  text->replace(at, from.size(), to);
  return true;
}

std::string QVUtils::replace(const std::string& text, const std::string& from,
                             const std::string& to) {
  std::string result = text;
  replace(&result, from, to);
  return result;
}

std::string QVUtils::getFileName(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string QVUtils::getFilePath(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string QVUtils::removeFileSuffix(const std::string& path, const std::string& suffix) {
  std::size_t at = path.rfind(suffix);
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.rfind('/');
  if (at == std::string::npos || dot == std::string::npos) return path;
  if (slash != std::string::npos && at <= slash) return path;  // only in the folder part
  std::string result = path;
  // Text between the suffix and the extension goes too.
  result.erase(at, dot > at ? dot - at : std::string::npos);
  return result;
}

std::string QVUtils::addFileSuffix(const std::string& path, const std::string& suffix,
                                   const std::string& extra) {
  std::string result = removeFileSuffix(path, suffix);
  std::size_t dot = result.rfind('.');
  if (dot != std::string::npos) result.insert(dot, suffix + extra);
  return result;
}

std::string QVUtils::addFileSuffix(const std::string& path, const std::string& suffix, int extra) {
  return addFileSuffix(path, suffix, std::to_string(extra));
}

void QVUtils::parsePositionCString(const char* text, float& x, float& y) {
  if (text) parsePositionString(text, x, y);
}

void QVUtils::parsePositionString(const std::string& text, float& x, float& y) {
  std::size_t comma = text.find(',');
  if (comma == std::string::npos) return;
  std::string first = text.substr(1, comma - 1);
  std::string second = text.substr(comma + 1);
  if (!second.empty()) second.pop_back();  // the closing brace
  x = static_cast<float>(std::strtod(first.c_str(), nullptr));
  y = static_cast<float>(std::strtod(second.c_str(), nullptr));
}

void QVUtils::parseIntString(const std::string& text, std::vector<int>& list) {
  if (text.empty()) return;
  std::size_t start = 0;
  // Each search starts two characters after the previous comma, so ",," yields no empty field.
  for (std::size_t comma = text.find(',', 1); comma != std::string::npos;
       comma = text.find(',', comma + 2)) {
    list.push_back(std::atoi(text.substr(start, comma - start).c_str()));
    start = comma + 1;
  }
  list.push_back(std::atoi(text.substr(start).c_str()));
}

void QVUtils::vectorToArray(const std::vector<std::string>& strings, const char** array) {
  for (std::size_t i = 0; i < strings.size(); ++i) array[i] = strings[i].c_str();
}

void QVUtils::getFolderFiles(const std::string& folder, std::vector<std::string>& list,
                             const std::string& suffix, int order) {
  if (startWith(folder, kAppDataPrefix)) {
    appendDirectoryListing(folder, suffix, list);
  } else {
    appendShellListing(folder, suffix, list);
  }
  if (order == 1) std::sort(list.begin(), list.end());
  if (order == 2) std::reverse(list.begin(), list.end());
}

std::int64_t QVUtils::millisecond() { return engine::Clock::nowMilliseconds(); }

void QVUtils::randomize() { srand48(static_cast<long>(engine::Clock::nowMilliseconds() / 1000)); }

long QVUtils::randomInt(long n) { return n == 0 ? 0 : lrand48() % n; }

bool QVUtils::canClick(const std::string& key, std::int64_t ms) {
  std::int64_t now = millisecond();
  auto [entry, isNew] = lastClicks().try_emplace(key, now);
  if (isNew) return true;
  // A clock set back before the last click must not lock the buttons until it catches up.
  if (now >= entry->second && now - entry->second <= ms) return false;
  entry->second = now;
  return true;
}

float QVUtils::twoPointRadianNormal(engine::Vec2 a, engine::Vec2 b) {
  if (a == b) return engine::kPi;
  float angle = std::atan2(a.y - b.y, a.x - b.x);
  return angle < 0 ? angle + 2 * engine::kPi : angle;
}

void QVUtils::setNodeAnchorPoint(engine::Node* node, engine::Vec2 anchor) {
  engine::Vec2 old = node->getAnchorPoint();
  engine::Size size = node->getContentSize();
  engine::Vec2 position = node->getPosition();
  position.x += (anchor.x - old.x) * size.width * node->getScaleX();
  position.y += (anchor.y - old.y) * size.height * node->getScaleY();
  node->setPosition(position);
  node->setAnchorPoint(anchor);
}

bool QVUtils::isVisibleInParent(const engine::Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

// --- Music and effects ---

namespace {
engine::AudioEngine& audio() { return *engine::AudioEngine::getInstance(); }
}  // namespace

void QVUtils::playBackgroundMusic(const std::string& file) {
  s_bgMusicFile = file;
  s_bgMusicChanged = true;
  s_bgMusicIsPlaying = true;
  // Unmuting while nothing played left the volume at 0; music that starts unmuted is heard.
  audio().setBackgroundMusicVolume(getIsBGMusicMute() ? 0 : s_musicVolume);
  audio().playBackgroundMusic(file, true);
}

void QVUtils::stopBackgroundMusic() {
  if (s_bgMusicIsPlaying) audio().stopBackgroundMusic(false);
  s_bgMusicIsPlaying = false;
}

void QVUtils::pauseMusic() {
  s_bgMusicChanged = true;
  if (getIsBGMusicMute()) return;
  if (audio().isBackgroundMusicPlaying()) audio().stopBackgroundMusic(false);
  audio().stopAllEffects();
}

void QVUtils::resumeMusic() {
  if (getIsBGMusicMute() || !s_bgMusicIsPlaying) return;
  audio().playBackgroundMusic(s_bgMusicFile, true);
}

void QVUtils::pauseBackgroundMusic() { audio().pauseBackgroundMusic(); }

void QVUtils::resumeBackgroundMusic() { audio().resumeBackgroundMusic(); }

int QVUtils::getIsBGMusicMute() {
  if (s_musicMute == -1) s_musicMute = kBGMusicMuteSetting.read();
  return s_musicMute;
}

void QVUtils::setIsBGMusicMute(int muted) {
  if (muted == getIsBGMusicMute()) return;
  s_musicMute = muted;
  kBGMusicMuteSetting.write(muted);
  if (!s_bgMusicIsPlaying) return;
  if (muted) s_bgMusicChanged = false;
  audio().setBackgroundMusicVolume(muted ? 0 : s_musicVolume);
}

int QVUtils::getIsEffectMute() {
  if (s_effectMute == -1) s_effectMute = kEffectMuteSetting.read();
  return s_effectMute;
}

void QVUtils::setIsEffectMute(int muted) {
  if (muted == getIsEffectMute()) return;
  s_effectMute = muted;
  kEffectMuteSetting.write(muted);
  audio().setEffectsVolume(muted ? 0 : 1);
}

std::string QVUtils::effectKeyForFile(const std::string& file) {
  std::string name = getFileName(file);
  return name.substr(0, name.rfind('.'));
}

void QVUtils::addEffect(const std::string& key, const std::string& file) {
  s_effectKeys.push_back(key);
  s_effectFiles.push_back(file);
  audio().preloadEffect(file);
}

void QVUtils::addEffect(const std::string& file) { addEffect(effectKeyForFile(file), file); }

void QVUtils::addEffectOnce(const std::string& file) {
  if (!isEffectRegistered(effectKeyForFile(file))) addEffect(file);
}

bool QVUtils::isEffectRegistered(const std::string& key) {
  return std::find(s_effectKeys.begin(), s_effectKeys.end(), key) != s_effectKeys.end();
}

void QVUtils::clearEffect() {
  for (const std::string& file : s_effectFiles) audio().unloadEffect(file);
  s_effectKeys.clear();
  s_effectFiles.clear();
}

void QVUtils::removeEffect(const std::string& file) {
  bool found = false;
  for (std::size_t i = s_effectFiles.size(); i-- > 0;) {
    if (s_effectFiles[i] != file) continue;
    s_effectFiles.erase(s_effectFiles.begin() + static_cast<std::ptrdiff_t>(i));
    s_effectKeys.erase(s_effectKeys.begin() + static_cast<std::ptrdiff_t>(i));
    found = true;
  }
  if (found) audio().unloadEffect(file);
}

unsigned QVUtils::playEffect(const std::string& key, bool loop) {
  auto at = std::find(s_effectKeys.begin(), s_effectKeys.end(), key);  // duplicates: the first
  if (at == s_effectKeys.end()) return kNoSound;
  if (getIsEffectMute()) audio().setEffectsVolume(0);
  return audio().playEffect(s_effectFiles[at - s_effectKeys.begin()], loop);
}

void QVUtils::stopEffect(unsigned id) { audio().stopEffect(id); }

void QVUtils::stopAllEffect() { audio().stopAllEffects(); }

// --- Scenes ---

void QVUtils::showScene(engine::Scene* scene, float seconds) {
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* next = seconds != 0 ? engine::TransitionFade::create(seconds, scene) : scene;
  if (director->getRunningScene()) {
    director->replaceScene(next);
  } else {
    director->runWithScene(next);
  }
}

// --- Screen capture ---

namespace {
// The pixels of the held screenshot, rows top-down; empty unless s_screenShotHeld.
engine::Image& heldScreenShot() {
  static engine::Image image;
  return image;
}
}  // namespace

namespace {

// What a capture changes on the node, put back afterwards.
struct NodePlacement {
  explicit NodePlacement(const engine::Node* node)
      : scaleX(node->getScaleX()), scaleY(node->getScaleY()), position(node->getPosition()),
        anchor(node->getAnchorPoint()) {}
  void restore(engine::Node* node) const {
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
  }
  float scaleX, scaleY;
  engine::Vec2 position, anchor;
};

// Moves (and with device scaling, scales) the node so that rect lands on the image; answers the
// image size.
engine::Size placeForCapture(engine::Node* node, const engine::Rect& rect, bool scaleToDevice) {
  if (!scaleToDevice) {
    node->setPosition(node->getPosition() - rect.origin);
    return rect.size;
  }
  const engine::View& view = *engine::Director::getInstance()->getView();
  float fx = view.getScaleX(), fy = view.getScaleY();  // device pixels per design unit
  node->setScaleX(node->getScaleX() * fx);
  node->setScaleY(node->getScaleY() * fy);
  node->setAnchorPoint(engine::Vec2{0, 0});
  node->setPosition(node->getPosition() - engine::Vec2{rect.origin.x * fx, rect.origin.y * fy});
  return engine::Size(rect.size.width * fx, rect.size.height * fy);
}

}  // namespace

engine::RefPtr<engine::RenderTexture> QVUtils::renderCapture(engine::Node* node, engine::Size size) {
  engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(
      static_cast<int>(size.width), static_cast<int>(size.height));
  if (!target) return target;  // logged by the render texture
  target->beginWithClear(0, 0, 0, 0);
  s_isCaptureScreen = true;
  target->drawNode(node);
  s_isCaptureScreen = false;
  target->end();
  return target;
}

engine::Texture2D* QVUtils::captureScreen(engine::Node* node, engine::Rect rect,
                                          bool scaleToDevice) {
  engine::Director* director = engine::Director::getInstance();
  if (rect.size.width == 0) rect = {director->getVisibleOrigin(), director->getVisibleSize()};
  NodePlacement placement(node);
  engine::Size size = placeForCapture(node, rect, scaleToDevice);
  engine::RefPtr<engine::RenderTexture> target = renderCapture(node, size);
  placement.restore(node);
  if (!target) return nullptr;
  releaseLastScreenShot();
  heldScreenShot() = target->newImage();
  engine::Texture2D* texture =
      engine::TextureCache::instance().addUIImage(heldScreenShot(), kScreenShotKey);
  s_screenShotHeld = texture != nullptr;
  return texture;
}

engine::Texture2D* QVUtils::captureScreenFromFile(const std::string& path) {
  releaseLastScreenShot();
  s_screenShotFile = path;
  return engine::TextureCache::instance().addImage(path);
}

engine::Texture2D* QVUtils::getLastScreenShotTexture() {
  engine::TextureCache& cache = engine::TextureCache::instance();
  if (s_screenShotHeld) return cache.textureForKey(kScreenShotKey);
  if (!s_screenShotFile.empty()) return cache.addImage(s_screenShotFile);
  return nullptr;
}

void QVUtils::releaseLastScreenShot() {
  engine::TextureCache& cache = engine::TextureCache::instance();
  if (s_screenShotHeld) cache.removeTextureForKey(kScreenShotKey);
  s_screenShotHeld = false;
  heldScreenShot() = engine::Image();
  if (!s_screenShotFile.empty()) cache.removeTextureForKey(s_screenShotFile);
  s_screenShotFile.clear();
}

bool QVUtils::copyFile(const std::string& from, const std::string& to) {
  std::optional<std::vector<unsigned char>> bytes = engine::FileUtils::getInstance()->getFileBytes(from);
  if (!bytes) return false;
  std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return engine::FileUtils::getInstance()->writeFileAtomically(to, view);
}

std::string QVUtils::saveLastScreenShot(bool asJpeg) {
  std::string target = getTemporaryFolderPath() + "screenshot" + (asJpeg ? ".jpg" : ".png");
  return saveLastScreenShotTo(target, asJpeg) ? target : "";
}

bool QVUtils::saveLastScreenShotTo(const std::string& target, bool asJpeg) {
  bool saved = false;
  if (s_screenShotHeld) {
    saved = heldScreenShot().saveToFile(target);
  } else if (!s_screenShotFile.empty()) {
    engine::Image image;
    if (asJpeg && endWith(s_screenShotFile, ".png")) {
      saved = image.initWithFile(s_screenShotFile) && image.saveToFile(target);
    } else {
      saved = copyFile(s_screenShotFile, target);
    }
  } else {
    return false;
  }
  if (!saved) MB_LOGW(kLogTag, "%s: %s", "saveLastScreenShot", target.c_str());
  return saved;
}

// --- Shell actions ---

namespace {

const char* orEmpty(const char* text) { return text ? text : ""; }

// The shell's answers reach the engine thread through the timer; it listens from the first call.
void listenToShell() { QVUtilsTimer::shared()->start(); }

// "%Y%m%d%H%M%S" of the engine clock in local time.
std::string localTimeStamp() {
  std::time_t seconds = static_cast<std::time_t>(engine::Clock::nowMilliseconds() / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return text;
}

}  // namespace

void QVUtils::callaction_void(int action, const char* text) {
  MB_LOGD(kLogTag, "%s: %s %d", "callaction_void", "actiontype", action);
  listenToShell();
  ShellBridge::current().actionVoid(action, orEmpty(text));
}

void QVUtils::sendCallbackAction(int action, int id, const char* text) {
  MB_LOGD(kLogTag, "%s: %s %d", "callaction_void_callback", "actiontype", action);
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
  std::size_t count = 4;
  while (count > 1 && !fields[count - 1]) --count;
  std::string argument = orEmpty(fields[0]);
  for (std::size_t i = 1; i < count; ++i) argument += std::string("|") + orEmpty(fields[i]);
  callaction_void(ShellAction::kSendMail, argument.c_str());
}

void QVUtils::facebookUploadPhoto(const char* imagePath, const char* text, const char* appId) {
  std::string argument = std::string(orEmpty(appId)) + "|" + orEmpty(imagePath) + "|" + orEmpty(text);
  callaction_void(ShellAction::kSocialUpload, argument.c_str());
}

void QVUtils::callRating(int action, const char* title, const char* message, const char* link,
                         bool flag) {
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
  if (!s_deviceTypeAsked) s_deviceType = callaction_retstr(ShellAction::kDeviceType, "");
  s_deviceTypeAsked = true;
  return s_deviceType;
}

bool QVUtils::isSmallScreen() { return startWith(getDeviceType(), "iPhone"); }

std::string QVUtils::getTemporaryFolderPath() {
  std::string folder = callaction_retstr(ShellAction::kTemporaryFolder, "");
  return folder.empty() ? engine::FileUtils::getInstance()->getWritablePath() : folder;
}

void QVUtils::showForParentDialog(const char* key, const char* address) {
  std::string argument = std::string(orEmpty(key)) + "|" + orEmpty(address);
  callaction_void(ShellAction::kParentsPage, argument.c_str());
}

std::string QVUtils::saveLastScreenShotToSystemAlbum(const char* name, bool asJpeg) {
  std::string folder = callaction_retstr(ShellAction::kGalleryFolder, name);
  std::string path;
  if (folder.empty()) {
    MB_LOGW(kLogTag, "%s: %s", "saveLastScreenShotToSystemAlbum", "the shell named no gallery folder");
  } else {
    path = folder + "/" + orEmpty(name) + localTimeStamp() + (asJpeg ? ".jpg" : ".png");
    if (!saveLastScreenShotTo(path, asJpeg)) path.clear();
  }
  if (!path.empty()) callaction_void(ShellAction::kSavedToGallery, path.c_str());
  callaction_void(ShellAction::kGallerySaved, "");
  return path;
}
