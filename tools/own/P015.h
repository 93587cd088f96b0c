#pragma once

#include <string>
#include <vector>

#include "tools/base/PBase.h"
#include "tools/parts/RandomBones.h"
#include "tools/parts/StrokeLimiter.h"

namespace engine {
class ParticleSystem;
class RenderTexture;
}  // namespace engine
class DiseaseSprite;

// The cleaning sponge. The patient gets two to four marks of one kind (dirt, else dust, else water
// drops) on its numbered bones; half a second later each mark is copied into an off-screen picture
// shown in its place, and the wet sponge erases those copies wherever it passes. A copy that is
// clear cures its mark; when the last one is clear the cure is reported and the sponge flies back.
class P015 : public PBase {
 public:
  static constexpr int kSpongeTag = 2790;
  static constexpr int kMarkZOrder = 10;
  static constexpr int kCopyZOrder = 105;
  static constexpr int kFollowActionTag = 500;  // on the patient: the copies ride with the marks
  static constexpr std::int64_t kRubSoundMilliseconds = 800;
  static constexpr float kRenderDelay = 0.5f;
  static constexpr float kFollowInterval = 0.0167f;

  struct Kind {
    const char* bones;    // numbered bones: "dirty1", "dirty2", ...
    const char* picture;  // format filled with 1 or 2
    const char* particles;
  };
  static const Kind kKinds[3];  // tried in this order

  static P015* create() { return engine::createAutoreleased<P015>(); }
  ~P015() override;

  int getToolNo() const override { return 15; }
  bool initTool(ToolRoom* room) override;
  void initDisease() override;

  const std::vector<DiseaseSprite*>& getMarks() const { return marks_; }
  const std::vector<engine::RenderTexture*>& getCopies() const { return copies_; }
  const std::string& getParticleFile() const { return particleFile_; }
  QVSprite* getSponge() const { return sponge_; }
  QVSprite* getBrush() const { return brush_; }
  engine::ParticleSystem* getParticles() const { return particles_; }
  bool isFinished() const { return finished_; }
  void onToolTouchAble(engine::Node* node, const ToolTouch& touch) override;  // the brush under the finger
  int getRubSounds() const { return rubSounds_; }

 protected:
  engine::Vec2 heldOffset() const override;
  void showPickUpTip() override { showTip(); }
  void onPickedUp() override;  // wet, and the scene zoomed in
  // The brush under the sponge wipes every copy it reaches.
  void onHeldMove(const ToolTouch& touch) override;
  void onDrop() override;  // the sponge flies back dry
  bool opensPlatesWhenRestored() const override { return true; }

 private:
  const Kind* firstKind(RandomBones::Bones* bones) const;
  void placeMarks(const Kind& kind, const RandomBones::Bones& bones);
  void initParticles(const Kind& kind);
  void initRender();
  void copyMark(DiseaseSprite* mark);
  void updateRenderPos();
  bool jianceImage(engine::RenderTexture* copy) const;
  void showTip();
  void restoreTool();
  void wipe(std::size_t index);
  void cureMark(std::size_t index);
  void finishCure(engine::Vec2 at);
  void setSpongeWet(bool wet);
  void placeBrush(const ToolTouch& touch);
  void zoomOut();

  std::vector<DiseaseSprite*> marks_;            // retained, in placing order; not yet cured
  std::vector<engine::RenderTexture*> copies_;   // retained, one per mark, same order
  QVSprite* brush_ = nullptr;                    // on the patient, hidden
  engine::ParticleSystem* particles_ = nullptr;  // on the icon
  std::string particleFile_;
  QVSprite* sponge_ = nullptr;
  StrokeLimiter rubSound_{kRubSoundMilliseconds};
  int rubSounds_ = 0;
  bool rendered_ = false;  // the copies have been made
  bool finished_ = false;
};
