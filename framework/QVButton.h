#pragma once

#include <string>

#include "framework/QVSprite.h"

namespace engine {
class LabelTTF;
}

// 0: no click effect; 1: click sound and bounce; any other value: click sound only.
using clickEffectType = int;

// A framework sprite with an optional title, a click sound and bounce, and an optional idle
// animation. While the bounce runs (0.6 s) further clicks are dropped.
class QVButton : public QVSprite {
 public:
  static constexpr int kBounceTag = 6387;

  static QVButton* create();
  static QVButton* create(const std::string& file);

  // Class-wide defaults, copied into buttons constructed afterwards.
  static void setClickEffectDefault(clickEffectType type) { s_clickEffectDefault = type; }
  static void setClickButtonSoundName(const char* name) { s_clickSoundDefault = name ? name : ""; }

  void setTitle(const char* text);  // null hides the title
  void setTitleFont(const char* fontName);
  void setTitleColor(const engine::Color3B& color);
  void setTitleFontSize(float size);
  engine::LabelTTF* getTitleControl() const { return titleControl_; }
  void playEffectScale();

  clickEffectType buttonClickEffect = s_clickEffectDefault;
  int idleEffect = 0;                                 // 0 none, 1 periodic bounce, 2 breathing
  std::string clickSoundName = s_clickSoundDefault;  // a sound key of QVUtils; empty = silent

  void onEnter() override;
  void doEventClick(engine::Node* node, void* data) override;

 private:
  void checkLabelControl();
  void runIdleEffect();

  static inline clickEffectType s_clickEffectDefault = 0;
  static inline std::string s_clickSoundDefault = "button";

  engine::LabelTTF* titleControl_ = nullptr;  // a child, made on first use
};
