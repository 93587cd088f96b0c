#pragma once

#include <string>

#include "tools/held/PickTool.h"

// The tweezers: splinters of one kind, the first of wood, stone, tooth ("bite") and glass whose
// bones the patient has, stuck at random bones of that kind and turned at random; each one is
// pulled out and dropped into the tray.
class P016 : public PickTool {
 public:
  static constexpr int kSplinterZOrder = 140;
  static constexpr int kLowestRotation = -60;
  static constexpr int kHighestRotation = 30;
  static constexpr const char* kJawsKey = "pick";

  static P016* create() { return engine::createAutoreleased<P016>(); }
  P016();

  int getToolNo() const override { return 16; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;

  const std::string& getKind() const { return kind_; }  // empty when the patient has none

 private:
  std::string kind_;
};
