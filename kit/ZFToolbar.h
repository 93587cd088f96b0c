#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "framework/QVLayer.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine
class QVSprite;

namespace zf {

// A layer of a scene's corner buttons (framework sprites and engine menu items) that routes every
// click to one callback of the scene, which switches on the sender's tag. Items with fixed tags:
// 3102 is the music switch (its click mutes or unmutes music and effects together, its picture
// follows the mute state) and 3103 stands for the device's back key. The menu key sends shell
// action 16, at most once a second.
class ZFToolbar : public QVLayer {
 public:
  static constexpr int kMenuTag = 3100;
  static constexpr int kMainItemTag = 3101;
  static constexpr int kMusicItemTag = 3102;
  static constexpr int kBackKeyItemTag = 3103;
  static constexpr const char* kMusicOnFile = "button/music_def_on.png";
  static constexpr const char* kMusicOffFile = "button/music_def_off.png";
  static constexpr int kMenuKeyShellAction = 16;
  static constexpr std::int64_t kMenuKeyQuietMs = 999;  // a press later than this sends again

  using Callback = std::function<void(engine::Node* sender)>;

  template <class T>
  static ZFToolbar* create(T* target, void (T::*callback)(engine::Node*)) {
    return engine::createAutoreleased<ZFToolbar>(target, bind(target, callback));
  }
  template <class T>
  static ZFToolbar* toolbar(T* target, void (T::*callback)(engine::Node*)) {
    return create(target, callback);
  }
  // A null target or an empty callback: clicks are handled here only (music switch).
  virtual bool init(void* target, Callback callback);

  void keyBackClicked() override;
  void keyMenuClicked() override;
  void onEnter() override;
  void update(float dt) override;  // the music picture follows a mute switched elsewhere

  // A framework sprite item; its click comes back through onSpriteMenuClick. Null when the picture
  // cannot be loaded. selectedSuffix and selectedFile may be null.
  QVSprite* addSpriteMenuItem(const char* file, float x, float y, int tag, float scale,
                              const char* selectedSuffix, const char* selectedFile, int z,
                              int priority);
  // An image item of the engine menu (touch priority -128). selected and disabled may be null.
  engine::MenuItem* addMenuItem(const char* normal, const char* selected, float x, float y, int tag,
                                float scale, const char* disabled, int z);
  // The menu's child with the tag, else the toolbar's own child, else null.
  engine::Node* getItemByTag(int tag) const;
  engine::Menu* getMenu() const { return menu_; }

  // Empty names put the defaults back.
  void setMusicButtonFile(const std::string& onFile, const std::string& offFile);
  void musicButtonStatus();  // item 3102 shows the picture of the music mute state
  void resetMusicButtonStatus() { musicButtonStatus(); }

  virtual void onMenuClick(engine::Node* sender);
  void onSpriteMenuClick(engine::Node* node, void* data);

  static std::int64_t getKeyMenuClickedTime() { return s_keyMenuClickedTime; }

 protected:
  template <class T>
  static Callback bind(T* target, void (T::*callback)(engine::Node*)) {
    if (!target || !callback) return {};
    return [target, callback](engine::Node* sender) { (target->*callback)(sender); };
  }
  void notifyTarget(engine::Node* sender);

 private:
  std::string musicFileForState() const;

  static inline std::int64_t s_keyMenuClickedTime = 0;  // ms; the last menu key that was sent

  void* target_ = nullptr;  // not owned: the scene that holds the toolbar
  Callback callback_;
  engine::Menu* menu_ = nullptr;  // child
  std::string musicOnFile_;
  std::string musicOffFile_;
  int shownMute_ = -1;  // the mute state the music picture shows; -1 before it shows one
};

}  // namespace zf
