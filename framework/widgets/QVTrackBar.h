#pragma once

#include <string>

#include "framework/QVLayer.h"
#include "framework/QVSprite.h"

// A row of dots, one per page, centred on the layer's position; the marker picture covers the dot
// of the selected page, which is hidden meanwhile. Dots have tags 0..n-1, the marker -1.
class QVTrackBar : public QVLayer {
 public:
  static QVTrackBar* create() { return engine::createAutoreleased<QVTrackBar>(); }
  bool init() override;

  void setSpriteFile(const std::string& dotFile, const std::string& selectedFile, float scale,
                     float spacing);
  // Ignored when n <= 0; selects the second dot (the scroll layer selects its page right after).
  void setCount(int count);
  int getCount() const { return dotCount_; }
  // Ignored outside [0, count).
  void setSelectIndex(int index);
  int getSelectedIndex() const { return selectedIndex_; }
  QVSprite* getSelectedSprite() const { return selectedSprite_; }

  QVBase* clone(bool copyEvents, bool cloneChildren) override;

 private:
  void recreateSprites();
  QVSprite* dot(int index) const;

  int selectedIndex_ = -1;
  int dotCount_ = 0;
  std::string dotFile_;
  std::string selectedFile_;
  float dotScale_ = 1.0f;
  float dotSpacing_ = 0;
  QVSprite* selectedSprite_ = nullptr;  // a child
};
