/*
 * Carries the plain values of one catalogue level from the loader to the code that reads them.
 * levelFrom() in LevelUpConfig.cpp creates a model full of zeros and then calls each setter
 * through a table of member pointers; getLevel() afterwards supplies the map key. No setter checks
 * its value, so numbers from the file arrive unchanged.
 */
#pragma once

#include "engine/base/Ref.h"

// One of the six hospital levels: the hearts it takes and the variant of every piece of hall
// furniture (0 hides the piece). The room value is also the look of the treatment room.
class LevelUpModel : public engine::Ref {
 public:
  static LevelUpModel* create();  // every value 0
  bool init() { return true; }

  virtual int getLevel() const { return level_; }
  // The setters must keep the shape void(int), because the kFields table stores their addresses as
  // one pointer type. They are virtual, and a call through such a pointer still reaches an
  // override.
  virtual void setLevel(int value) { level_ = value; }
  virtual int getGroudUpLevel() const { return groundUp_; }
  virtual void setGroudUpLevel(int value) { groundUp_ = value; }
  virtual int getGroudDownLevel() const { return groundDown_; }
  virtual void setGroudDownLevel(int value) { groundDown_ = value; }
  virtual int getRoomLevel() const { return room_; }
  virtual void setRoomLevel(int value) { room_ = value; }
  virtual int getBinLevel() const { return bin_; }
  virtual void setBinLevel(int value) { bin_ = value; }
  virtual int getWaterCoolerLevel() const { return waterCooler_; }
  virtual void setWaterCoolerLevel(int value) { waterCooler_ = value; }
  virtual int getChairUpLevel() const { return chairUp_; }
  virtual void setChairUpLevel(int value) { chairUp_ = value; }
  virtual int getChairDownLevel() const { return chairDown_; }
  virtual void setChairDownLevel(int value) { chairDown_ = value; }
  virtual int getDecorationLevel() const { return decoration_; }
  virtual void setDecorationLevel(int value) { decoration_ = value; }
  virtual int getPharmacyLevel() const { return pharmacy_; }
  virtual void setPharmacyLevel(int value) { pharmacy_ = value; }
  virtual int getRackLevel() const { return rack_; }
  virtual void setRackLevel(int value) { rack_ = value; }
  virtual int getConterBackLevel() const { return counterBack_; }
  virtual void setConterBackLevel(int value) { counterBack_ = value; }
  virtual int getConterFrontLevel() const { return counterFront_; }
  virtual void setConterFrontLevel(int value) { counterFront_ = value; }
  virtual int getFlowerLevel() const { return flower_; }
  virtual void setFlowerLevel(int value) { flower_ = value; }
  // Lights are numbered from 1 in the names and from 0 in the array: light 01 is lights_[0], light
  // 04 is lights_[3].
  virtual int getLight01Level() const { return lights_[0]; }
  virtual void setLight01Level(int value) { lights_[0] = value; }
  virtual int getLight02Level() const { return lights_[1]; }
  virtual void setLight02Level(int value) { lights_[1] = value; }
  virtual int getLight03Level() const { return lights_[2]; }
  virtual void setLight03Level(int value) { lights_[2] = value; }
  virtual int getLight04Level() const { return lights_[3]; }
  virtual void setLight04Level(int value) { lights_[3] = value; }
  virtual int getHeartNeed() const { return heartNeed_; }
  virtual void setHeartNeed(int value) { heartNeed_ = value; }

 private:
  // Also the key in LevelUpConfig's map, read while loading; a later setLevel() does not move the
  // model to another key.
  int level_ = 0;  // 1 ... 6
  int groundUp_ = 0;
  int groundDown_ = 0;
  int room_ = 0;
  int bin_ = 0;
  int waterCooler_ = 0;
  int chairUp_ = 0;
  int chairDown_ = 0;
  int decoration_ = 0;
  int pharmacy_ = 0;
  int rack_ = 0;
  int counterBack_ = 0;
  int counterFront_ = 0;
  int flower_ = 0;
  // Empty braces zero all four; without them the array could hold indeterminate values.
  int lights_[4] = {};
  int heartNeed_ = 0;  // hearts over the whole game ("heartNum" is never spent)
};
