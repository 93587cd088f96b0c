#pragma once

#include <string>
#include <vector>

#include "characters/DiseaseSprite.h"
#include "engine/base/RefPtr.h"
#include "tools/base/PBase.h"
#include "tools/parts/StrokeLimiter.h"

// Tweezers and pliers: objects lodged in the patient (splinters, bullets, arrows) are pulled out one
// at a time and dropped into a tray. Held, the tool follows the finger at a fixed offset with the
// scene zoomed in and the patient still; its hot spot over a lodged object (one pull per 25 ms at
// most) pulls it: the patient feels it, the tool shows the object in its jaws, and the tray rises
// from below the screen. The held object brought over the tray lands there, at a random place and
// angle. The last one in the tray reports the cure, the tray slides away and the tool glides back.
// From the first pull until the tool is back on its plate the other plates are shut. Let go with an
// object, the tool keeps it in its jaws and the tray stays up until it is dropped there.
class PickTool : public PBase {
 public:
  static constexpr float kTraySeconds = 0.5f;  // rising or sliding away
  static constexpr float kTrayAwayDelay = 0.8f;  // after the last landing
  static constexpr int kPullMilliseconds = 25;
  static constexpr const char* kTrayKey = "tray";

  // Where objects land in the tray: up to spreadX of its width and spreadY of its height either
  // side of its centre, turned between the two angles (degrees).
  struct Landing {
    float spreadX;
    float spreadY;
    int lowestRotation;
    int highestRotation;
  };

  std::vector<DiseaseSprite*> getLodged() const;  // still in the patient, in the order lodged
  DiseaseSprite* getWoundOf(const DiseaseSprite* object) const;  // null when it has none or is out
  bool isHolding() const { return !heldPicture_.empty(); }
  int getLandedCount() const { return landedCount_; }
  QVSprite* getTray() const { return tray_; }
  QVSprite* getJaws() const { return jaws_; }  // shows the held object

 protected:
  // offset: the icon's position minus the finger's while held; the scene zooms in.
  PickTool(Landing landing, engine::Vec2 offset, const char* pullSound, const char* dropSound);

  // After PBase::initTool: the tray out of sight and the picture in the tool's jaws hidden until
  // something is pulled. The hot spot is the icon's child tagged kHotSpotTag. False without a tray.
  bool initPicking(QVSprite* jaws);
  // A lodged object on the bone, with the picture shown in the jaws and the tray once pulled, and
  // the wound under it (none for an empty name). The object's mark; null when its picture is missing.
  DiseaseSprite* lodge(const std::string& picture, const std::string& pulledPicture,
                       const std::string& bone, float rotation, int zOrder,
                       const std::string& woundPicture = "", int woundZOrder = 0);
  // What pulling does to the wound the object leaves; it stays as it is by default.
  virtual void healWound(DiseaseSprite* wound);

  // Held: over a lodged object it is pulled; with one in the jaws over the tray it is dropped.
  engine::Node* markUnder(const engine::Rect& hotSpot) override;
  void rub(engine::Node* object) override;
  void rubNothing() override;
  void showPickUpTip() override;  // at the next object, or the tray
  engine::Vec2 heldOffset() const override { return offset_; }
  bool zoomsWhileHeld() const override { return true; }
  bool opensPlatesWhenRestored() const override { return true; }

 private:
  struct Lodged {
    engine::RefPtr<DiseaseSprite> object;
    engine::RefPtr<DiseaseSprite> wound;  // may be null
    std::string pulledPicture;
  };

  void pull(engine::Node* object);
  void dropIntoTray();
  void landInTray(const std::string& picture);
  void raiseTray();
  void finish();

  Landing landing_;
  engine::Vec2 offset_;
  const char* pullSound_;
  const char* dropSound_;
  std::vector<Lodged> lodged_;
  std::string heldPicture_;  // the pulled picture of the held object; empty when none
  engine::Vec2 lastPulledAt_;  // in the patient's space
  bool trayUp_ = false;
  int landedCount_ = 0;
  StrokeLimiter pulls_{kPullMilliseconds};
  QVSprite* tray_ = nullptr;         // on the room's layout
  QVSprite* jaws_ = nullptr;         // a child of the icon
};
