#pragma once

#include <string>

#include "engine/base/Ref.h"

// One case the hospital can treat: the patient character, the story pictures and the six tools.
class StoryModel : public engine::Ref {
 public:
  static StoryModel* create();  // numbers 0, strings empty
  bool init() { return true; }

  virtual int getNo() const { return no_; }
  virtual void setNo(int no) { no_ = no; }
  virtual const std::string& getModel() const { return model_; }
  virtual void setModel(const std::string& model) { model_ = model; }
  virtual int getModelId() const { return modelId_; }
  virtual void setModelId(int modelId) { modelId_ = modelId; }
  virtual const std::string& getStory() const { return story_; }
  virtual void setStory(const std::string& story) { story_ = story; }
  virtual int getTool1() const { return tools_[0]; }
  virtual void setTool1(int tool) { tools_[0] = tool; }
  virtual int getTool2() const { return tools_[1]; }
  virtual void setTool2(int tool) { tools_[1] = tool; }
  virtual int getTool3() const { return tools_[2]; }
  virtual void setTool3(int tool) { tools_[2] = tool; }
  virtual int getTool4() const { return tools_[3]; }
  virtual void setTool4(int tool) { tools_[3] = tool; }
  virtual int getTool5() const { return tools_[4]; }
  virtual void setTool5(int tool) { tools_[4] = tool; }
  virtual int getTool6() const { return tools_[5]; }
  virtual void setTool6(int tool) { tools_[5] = tool; }
  virtual int getBed() const { return bed_; }
  virtual void setBed(int bed) { bed_ = bed; }

  // The tool of plate toolId (1 ... 6); -1 for any other number.
  int getToolByToolId(int toolId) const;
  // The story string without its last two characters: the patient's photo, shared by the two
  // stories of one patient ("vampire01" gives "vampire").
  std::string getPhotoBaseName() const;

 private:
  int no_ = 0;
  std::string model_;
  int modelId_ = 0;
  std::string story_;
  int tools_[6] = {};  // tool numbers 1 ... 44 of plates 1 ... 6
  int bed_ = 0;        // 1 ... 3
};
