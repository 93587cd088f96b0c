/*
 * Runs particle systems on a test stage and checks their life cycle, their pool and what they
 * draw. The tests share burstConfig(), whose simple numbers make birth counts predictable, and
 * change only the fields they care about. One fixture template serves both a plain stage, for
 * simulation alone, and a rendering stage, for draw counts and pixels. A test adds a system,
 * advances the stage's time and then looks at the particles or the captured picture.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RenderStage.h"
#include "engine/testing/Stage.h"

namespace {

using namespace engine;

// A burst: 20 particles of 1 s, emitted over 0.2 s, no variance, white, 16 units wide.
ParticleConfig burstConfig() {
  ParticleConfig c;
  c.maxParticles = 20;
  c.life = 1;
  c.duration = 0.2f;
  c.startSize = c.endSize = 16;
  c.blend = BlendFunc::straightAlpha();
  return c;
}

// add() returns a plain pointer, so a test that lets the system leave its parent holds a RefPtr or
// asks the scene instead.
template <typename StageType>
class ParticleStageTest : public testing::Test {
 protected:
  void SetUp() override {
    scene_ = Scene::create();
    stage_.run(scene_);
  }
  ParticleSystem* add(const ParticleConfig& config) {
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    scene_->addChild(system);
    return system;
  }
  StageType stage_;
  Scene* scene_ = nullptr;
};

using ParticleSystemTest = ParticleStageTest<Stage>;
using ParticleSystemDrawTest = ParticleStageTest<RenderStage>;

TEST_F(ParticleSystemTest, EmitsWhileRunningAndItsParticlesDie) {
  ParticleSystem* system = add(burstConfig());
  // Emission ends at 0.2 s, while the first particle lives for at least 1 s. The last one is born
  // by about 0.2 s, so at 1.25 s all are dead.
  stage_.advance(0.25);
  EXPECT_FALSE(system->isActive());
  EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 4, 1) << "20 per second for 0.2 s";
  stage_.advance(1.0);
  EXPECT_EQ(system->getParticleCount(), 0u);
  EXPECT_EQ(system->getParent(), scene_) << "stays without auto-remove";
  system->resetSystem();
  stage_.advance(0.1);
  EXPECT_TRUE(system->isActive());
  EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, AutoRemoveTakesAFinishedSystemOutOfItsParent) {
  RefPtr<ParticleSystem> system = add(burstConfig());
  system->setAutoRemoveOnFinish(true);
  stage_.advance(0.5);
  EXPECT_EQ(system->getParent(), scene_) << "particles still alive";
  stage_.advance(1.0);
  EXPECT_EQ(system->getParent(), nullptr);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);

  ParticleConfig endless = burstConfig();
  endless.duration = ParticleConfig::kDurationInfinity;
  ParticleSystem* forever = add(endless);
  forever->setAutoRemoveOnFinish(true);
  stage_.advance(3);
  EXPECT_EQ(forever->getParent(), scene_);
  // Stopping ends the births only; the particles already there live out their 1 s, and removal
  // follows within 1.1 s. The check then asks the scene, as the plain pointer may no longer be
  // valid.
  forever->stopSystem();
  stage_.advance(1.1);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, SizeChangesReachOnlyParticlesBornLaterAndThePoolCanShrink) {
  ParticleConfig endless = burstConfig();
  endless.duration = ParticleConfig::kDurationInfinity;
  endless.life = 2;  // 10 births a second
  ParticleSystem* system = add(endless);
  stage_.advance(0.5);
  // At 1 s in total no particle has reached its 2 s life, so old and new ones add up to the pool:
  // about 5 and 5.
  const std::size_t before = system->getParticleCount();
  system->setStartSize(4);
  // With the end size tied to the start size, newborn particles stay at 4; otherwise they would
  // grow towards 16 and match neither count.
  system->setEndSize(ParticleConfig::kStartSizeEqualToEndSize);
  stage_.advance(0.5);
  const auto& particles = system->particles();
  EXPECT_EQ(std::count_if(particles.begin(), particles.end(), [](const Particle& p) { return p.size == 4; }),
            static_cast<long>(particles.size() - before));
  EXPECT_EQ(std::count_if(particles.begin(), particles.end(), [](const Particle& p) { return p.size == 16; }),
            static_cast<long>(before));
  // Shrinking drops the surplus at once, and the rate follows the new total: 3 particles over 2 s
  // lives are 1.5 a second.
  system->setTotalParticles(3);
  EXPECT_EQ(system->getParticleCount(), 3u);
  EXPECT_FLOAT_EQ(system->getEmissionRate(), 1.5f);
  stage_.advance(1);
  EXPECT_LE(system->getParticleCount(), 3u);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
  struct Case { ParticleSystem::PositionType type; Vec2 origin; };
  // Emitter inside a parent at (100, 0); the emitter at (10, 0) in it, then both move.
  const Case cases[] = {
      {ParticleSystem::PositionType::Free, {110, 0}},     // world place at birth
      {ParticleSystem::PositionType::Relative, {10, 0}},  // parent place at birth
      {ParticleSystem::PositionType::Grouped, {0, 0}},    // always the emitter's own origin
  };
  for (const Case& c : cases) {
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    scene_->addChild(parent);
    ParticleSystem* system = ParticleSystem::createWithConfig(burstConfig());
    system->setPositionType(c.type);
    system->setPosition(10, 0);
    parent->addChild(system);
    stage_.advance(0.1);
    // Both nodes move after the first births, putting the emitter at 350 in the world. Stored
    // origins must not change: Free keeps 100 + 10 = 110 and Relative keeps 10.
    system->setPosition(50, 0);
    parent->setPosition(300, 0);
    stage_.frame();
    ASSERT_GT(system->getParticleCount(), 0u);
    EXPECT_EQ(system->particles().front().origin, c.origin) << int(c.type);
    parent->removeFromParent();
  }
}

TEST_F(ParticleSystemDrawTest, SystemWithoutPictureSimulatesAndDrawsNothing) {
  ASSERT_TRUE(stage_.isReady());
  stage_.frame();
  const int withoutSystem = stage_.lastFrameStats().quads;  // whatever else the program left drawn
  ParticleSystem* system = add(burstConfig());
  system->setPosition(512, 384);
  stage_.advance(0.1);
  EXPECT_GT(system->getParticleCount(), 0u);
  EXPECT_EQ(stage_.lastFrameStats().quads, withoutSystem);
}

RefPtr<Texture2D> whiteTexture() {
  Image white(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) white.setPixel(x, y, {255, 255, 255, 255});
  return Texture2D::createWithImage(white);
}

TEST_F(ParticleSystemDrawTest, FileBlendFunctionsBlendTheSameOnPremultipliedPictures) {
  ASSERT_TRUE(stage_.isReady());
  RefPtr<Texture2D> texture = whiteTexture();
  struct Case { const char* name; BlendFunc blend; std::uint8_t green; };
  // Over black, the expected green is the source's part alone. Half-transparent green gives 255 *
  // 0.5, about 128, whether the blend factor or the premultiplied colour applies the alpha; One
  // with One adds the full 255.
  const Case cases[] = {
      {"alpha", {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}, 128},
      {"additive", {BlendFactor::SrcAlpha, BlendFactor::One}, 128},
      {"premultiplied", {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}, 128},
      {"adding whole colours", {BlendFactor::One, BlendFactor::One}, 255},
  };
  for (const Case& c : cases) {
    ParticleConfig config = burstConfig();
    config.startColor = config.endColor = {0, 1, 0, 0.5f};  // half-transparent green, over black
    config.blend = c.blend;
    config.maxParticles = 1;  // a single particle: no overlaps
    config.duration = ParticleConfig::kDurationInfinity;
    ParticleSystem* system = add(config);
    system->setTexture(texture);
    system->setPosition(500, 500);
    // One particle with a 1 s life means one birth a second, so the first appears after about 1 s.
    // The burst's own duration of 0.2 s would end before that, hence the endless one.
    stage_.advance(1.1);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // Captured rows run top-down in a picture 768 high, while positions count from the bottom.
    EXPECT_NEAR(stage_.capture().pixel(500, 767 - 500).g, c.green, 1) << c.name;
    system->removeFromParent();
  }
}

TEST_F(ParticleSystemDrawTest, DrawsEveryParticleInOneBatchWhereItIs) {
  ASSERT_TRUE(stage_.isReady());
  RefPtr<Texture2D> texture = whiteTexture();
  ParticleConfig c = burstConfig();
  c.startColor = c.endColor = {0, 1, 0, 1};
  ParticleSystem* system = add(c);
  system->setTexture(texture);
  system->setPosition(200, 300);
  stage_.advance(0.25);
  const Image shot = stage_.capture();
  // About 4 particles lie on top of each other here; each must be a quad of its own, yet all go
  // out in one draw call.
  EXPECT_EQ(stage_.lastFrameStats().quads, static_cast<int>(system->getParticleCount()));
  EXPECT_EQ(stage_.lastFrameStats().drawCalls, 1);
  EXPECT_EQ(shot.pixel(200, 767 - 300), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(shot.pixel(200 + 6, 767 - 300 + 6), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(shot.pixel(200 + 10, 767 - 300), (Color4B{0, 0, 0, 255})) << "16 wide: ends at 208";
}

}  // namespace
