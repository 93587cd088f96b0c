#pragma once

#include <string>

#include "tools/held/PickTool.h"

// The pliers: bullets, or arrows when the patient has no bullet bones, lodged at random bones of
// that kind over their wounds. Pulling one out shrinks its wound away; each object is dropped into
// the tray, where it lies on its side. The pliers' jaws are the pair made for the kind.
class P022 : public PickTool {
 public:
  static constexpr int kWoundZOrder = 150;
  static constexpr int kObjectZOrder = 151;
  static constexpr float kHealSeconds = 0.5f;

  static P022* create() { return engine::createAutoreleased<P022>(); }
  P022();

  int getToolNo() const override { return 22; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;

  const std::string& getKind() const { return kind_; }  // "bullet", "arrow" or empty

 protected:
  void healWound(DiseaseSprite* wound) override;

 private:
  QVSprite* showJawsOfKind();

  std::string kind_;
};
