#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "platform/SavedSetting.h"
#include "platform/ShellCallback.h"

namespace engine {
class Node;
class RenderTexture;
class Scene;
class Texture2D;
}  // namespace engine

// Static helpers that every part of the game reaches for: texts and paths, the millisecond clock,
// the random generator and tap throttling. Main thread only; the state is process-wide.
// Each section below is defined in its own file: QVUtils.cpp (strings, paths, folder listings),
// QVUtilsTime.cpp, QVUtilsNodes.cpp (nodes and scenes), QVUtilsSound.cpp, QVUtilsCapture.cpp and
// QVUtilsShell.cpp.
class QVUtils {
 public:
  // Saved switches owned here; 1 = muted.
  static constexpr IntSetting kBGMusicMuteSetting{"isBGMusicMute", 0};
  static constexpr IntSetting kEffectMuteSetting{"isEffectMute", 0};
  static constexpr const char* kLogTag = "QVUtils";

  // --- Strings and paths ---
  // prefix + n zero-padded to width digits ("plate", 3, 2 gives "plate03"); wider numbers stay whole.
  static std::string stringAddInt(const std::string& prefix, int n, int width);
  static void stringAddInt(std::string* text, int n, int width);  // appends in place
  static bool equals(const std::string& a, const std::string& b) { return a == b; }
  static bool startWith(const std::string& text, const std::string& prefix);
  static bool endWith(const std::string& text, const std::string& suffix);
  // Replaces the first occurrence only. The in-place form says whether it replaced anything.
  static bool replace(std::string* text, const std::string& from, const std::string& to);
  static std::string replace(const std::string& text, const std::string& from,
                             const std::string& to);
  static std::string getFileName(const std::string& path);  // after the last '/'
  static std::string getFilePath(const std::string& path);  // up to and including the last '/'
  // "game/a_s.png" without "_s" is "game/a.png"; a suffix found only in the folder part stays.
  static std::string removeFileSuffix(const std::string& path, const std::string& suffix);
  // Removes suffix, then puts suffix + extra before the extension: "img/a.png", "_", "3" -> "img/a_3.png".
  static std::string addFileSuffix(const std::string& path, const std::string& suffix,
                                   const std::string& extra);
  static std::string addFileSuffix(const std::string& path, const std::string& suffix, int extra);
  // "{x,y}": the first and last characters are dropped whatever they are; no comma leaves x, y.
  static void parsePositionCString(const char* text, float& x, float& y);
  static void parsePositionString(const std::string& text, float& x, float& y);
  static void parseIntString(const std::string& text, std::vector<int>& list);  // "3,0,12"
  // The texts stay owned by strings; array must hold strings.size() entries.
  static void vectorToArray(const std::vector<std::string>& strings, const char** array);
  // Appends folder + "/" + name for the files whose names end with suffix. order 1 sorts the
  // whole list ascending, 2 reverses it, anything else keeps the listing order.
  static void getFolderFiles(const std::string& folder, std::vector<std::string>& list,
                             const std::string& suffix, int order);

  // --- Time, random and throttling ---
  static std::int64_t millisecond();  // from engine::Clock, milliseconds since 1970
  static void randomize();            // seeds the 48-bit generator with the time in seconds
  static long randomInt(long n);      // 0 .. n-1; 0 when n is 0
  // True unless a click under key was accepted in the last ms milliseconds; only accepted
  // clicks restart the quiet period.
  static bool canClick(const std::string& key, std::int64_t ms);
  static bool canClick(std::int64_t ms) { return canClick("_default_", ms); }

  // --- Nodes and geometry ---
  // Changes the anchor without moving the node on screen (rotation is not taken into account).
  static void setNodeAnchorPoint(engine::Node* node, engine::Vec2 anchor);
  static bool isVisibleInParent(const engine::Node* node);  // the node and every ancestor
  // Direction of the vector from b to a in [0, 2pi): 0 along +x, pi/2 along +y; pi for a == b.
  static float twoPointRadianNormal(engine::Vec2 a, engine::Vec2 b);

  // --- Music and sound effects, with the two saved mute switches ---
  static constexpr unsigned kNoSound = 0xFFFFFFFFu;  // playEffect of an unregistered key
  static void playBackgroundMusic(const std::string& file);  // looping; silent while muted
  static void stopBackgroundMusic();
  static void pauseMusic();   // going to the background
  static void resumeMusic();  // back from the background: the current music from its start
  static void pauseBackgroundMusic();
  static void resumeBackgroundMusic();
  static bool isBackgroundMusicPlaying() { return s_bgMusicIsPlaying; }
  static bool isBackgroundMusicChanged() { return s_bgMusicChanged; }
  static float getMusicVolume() { return s_musicVolume; }  // the volume music returns to
  // The switches are read from the store once; this makes the next read go to the store again.
  static void forgetSavedSwitches() { s_musicMute = s_effectMute = -1; }
  static int getIsBGMusicMute();
  static void setIsBGMusicMute(int muted);
  static int getIsEffectMute();
  static void setIsEffectMute(int muted);
  static void addEffect(const std::string& key, const std::string& file);  // and preloads it
  static void addEffect(const std::string& file);  // key: the name without folder and extension
  static void addEffectOnce(const std::string& file);
  static bool isEffectRegistered(const std::string& key);
  static void clearEffect();
  // Unregisters every entry of the file and unloads it; a later addEffect loads it again.
  static void removeEffect(const std::string& file);
  // The audio engine's id of the sound (kNoSound for a key never registered). While effects are
  // muted the sound still starts at volume 0, so its id can be stopped.
  static unsigned playEffect(const std::string& key, bool loop = false);
  static void stopEffect(unsigned id);
  static void stopAllEffect();

  // --- Scenes ---
  // Replaces the running scene; seconds != 0 fades through black over that time.
  static void showScene(engine::Scene* scene, float seconds);

  // --- Screen capture ---
  static constexpr const char* kScreenShotKey = "_K_QV_SC";  // texture cache key of the capture
  // True only while a capture renders; clipping layers then keep their last scissor rectangle.
  static bool isCaptureScreen() { return s_isCaptureScreen; }
  // Renders node into an image of rect (design units; width 0 = the visible area) and keeps it
  // as the last screenshot. With scaleToDevice the image has device pixels instead of units.
  static engine::Texture2D* captureScreen(engine::Node* node, engine::Rect rect, bool scaleToDevice);
  static engine::Texture2D* captureScreen(engine::Node* node, bool scaleToDevice) {
    return captureScreen(node, engine::Rect(), scaleToDevice);
  }
  static engine::Texture2D* captureScreenFromFile(const std::string& path);
  static engine::Texture2D* getLastScreenShotTexture();
  static void releaseLastScreenShot();
  // Writes the last screenshot as "screenshot.jpg" or ".png" into the shell's temporary folder
  // and answers the path; "" when there is no screenshot or the file could not be written.
  static std::string saveLastScreenShot(bool asJpeg);

  // --- Shell actions (through the installed ShellBridge; the numbers are in ShellAction.h) ---
  static constexpr const char* kAlbumName = "MibboHospital";  // the gallery album of the game
  static void callaction_void(int action, const char* text);
  // Registers target->selector as the one receiver of the shell's answers (replacing any other;
  // the target stays retained while registered) and sends the action with the answer's id. The
  // receiver runs on the engine thread, one scheduler tick after the answer arrived.
  template <class T>
  static void callaction_void_callback(int action, int id, const char* text, T* target,
                                       void (T::*selector)(int id, const char* value)) {
    ShellCallback::setReceiver(target, selector);
    sendCallbackAction(action, id, text);
  }
  static std::string callaction_retstr(int action, const char* text);  // null sends ""
  static void openURL(const char* address);
  // to|subject|body|attachment; null fields at the end are left out, others are sent empty.
  static void sendEMail(const char* to, const char* subject, const char* body, const char* attachment);
  static void facebookUploadPhoto(const char* imagePath, const char* text, const char* appId);
  static void checkRatingOnStartup(const char* title, const char* message, const char* link,
                                   bool flag);
  static void promptForRating(const char* title, const char* message, const char* link, bool flag);
  static std::string getDeviceType();  // asked once, then cached for the run
  static bool isSmallScreen();         // the device type begins with "iPhone"
  static void forgetDeviceType() { s_deviceTypeAsked = false; }  // the next read asks again
  // The shell's temporary folder, ending with a separator. Without a shell answer: the writable
  // folder, so nothing is written into the working folder by accident.
  static std::string getTemporaryFolderPath();
  static void showForParentDialog(const char* key, const char* address);
  // Writes the last screenshot into the gallery folder of album name as name + local time
  // (%Y%m%d%H%M%S) + ".jpg" or ".png", tells the shell (action 17 with the path, only when the file
  // was written; then action 34) and answers the path, or "" when nothing was written.
  static std::string saveLastScreenShotToSystemAlbum(const char* name, bool asJpeg);

 private:
  static std::string effectKeyForFile(const std::string& file);
  static bool copyFile(const std::string& from, const std::string& to);
  static engine::RefPtr<engine::RenderTexture> renderCapture(engine::Node* node, engine::Size size);
  static bool saveLastScreenShotTo(const std::string& target, bool asJpeg);
  static void sendCallbackAction(int action, int id, const char* text);
  static void callRating(int action, const char* title, const char* message, const char* link,
                         bool flag);

  static inline std::string s_bgMusicFile;
  static inline bool s_bgMusicIsPlaying = false;
  static inline bool s_bgMusicChanged = true;
  static inline float s_musicVolume = 1.0f;
  static inline int s_musicMute = -1;   // -1 = not read yet
  static inline int s_effectMute = -1;  // -1 = not read yet
  static inline std::vector<std::string> s_effectKeys;   // parallel to s_effectFiles
  static inline std::vector<std::string> s_effectFiles;
  static inline bool s_isCaptureScreen = false;
  static inline bool s_screenShotHeld = false;  // an image under kScreenShotKey
  static inline std::string s_screenShotFile;    // or a file that stands for it
  static inline bool s_deviceTypeAsked = false;
  static inline std::string s_deviceType;
};
