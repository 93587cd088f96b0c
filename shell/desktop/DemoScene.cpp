/*
 * Builds a self-contained scene of animated nodes. init() runs the add methods one after another,
 * each of which creates nodes, places them in a 1024-wide layout, attaches them to the scene and
 * starts endless actions on those that move. Pictures come through a cache lookup by name, so
 * drawing code runs only on a miss.
 */
#include "DemoScene.h"

#include "DemoPictures.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace mibbo::desktop {
namespace {

using namespace engine;

// Pictures are registered in the texture cache under these names, drawn once per process.
Texture2D* picture(const std::string& name, Image (*draw)(int), int size) {
  TextureCache& cache = TextureCache::instance();
  // The name alone decides a hit: a later call with the same name but another size or draw
  // function still gets the first picture.
  if (Texture2D* cached = cache.textureForKey(name)) return cached;
  return cache.addUIImage(draw(size), name);
}

// The second move undoes the first, so the node is back where it began after 2 * seconds and the
// loop does not drift.
ActionInterval* backAndForth(float seconds, Vec2 delta) {
  return RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(seconds, delta)),
                                                EaseSineInOut::create(MoveBy::create(seconds, -delta))));
}

// Particles leave upwards at 330 against a pull of 260, so an average one peaks after about 1.3 s,
// some 209 above the source. At 2.4 s it is still about 43 above it, and the end colour's zero
// alpha has faded it out by then.
ParticleConfig fountain() {
  ParticleConfig c;
  c.maxParticles = 160;
  c.life = 2.4f;
  c.lifeVariance = 0.4f;
  c.angle = 90;
  c.angleVariance = 18;
  c.speed = 330;
  c.speedVariance = 60;
  c.gravity = {0, -260};
  c.sourcePositionVariance = {18, 0};
  c.startSize = 30;
  c.startSizeVariance = 8;
  c.endSize = 8;
  c.startColor = {1.0f, 0.55f, 0.15f, 1};
  c.startColorVariance = {0, 0.2f, 0.2f, 0};
  c.endColor = {0.9f, 0.2f, 0.6f, 0};
  c.blend = BlendFunc::straightAlpha();
  return c;
}

}  // namespace

DemoScene* DemoScene::create() { return createAutoreleased<DemoScene>(); }

bool DemoScene::init() {
  if (!Scene::init()) return false;
  addBackground();
  addBubbles();
  addFlower();
  addFountain();
  addLabels();
  return true;
}

void DemoScene::addBackground() {
  // The sky's order -2 puts it behind the ground strip at -1. The strip is 150 high, which is also
  // the fountain's y, so the jet rises from its upper edge.
  addChild(LayerGradient::create({120, 200, 250, 255}, {250, 250, 230, 255}, {0, -1}), -2);
  addChild(LayerColor::create({130, 200, 120, 255}, 1024, 150), -1);
}

void DemoScene::addBubbles() {
  Texture2D* texture = picture("mibbo-demo/bubble", &DemoPictures::bubble, 128);
  const struct { Vec2 at; Color3B tint; float scale; Vec2 swing; } bubbles[] = {
      {{180, 420}, {255, 140, 160}, 1.0f, {0, 80}},
      {{330, 520}, {140, 200, 255}, 0.7f, {60, 40}},
      {{760, 480}, {255, 220, 120}, 0.9f, {-50, 70}},
      {{880, 330}, {170, 240, 170}, 0.6f, {0, -60}},
  };
  for (const auto& b : bubbles) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(b.at);
    sprite->setColor(b.tint);
    sprite->setScale(b.scale);
    addChild(sprite);
    // The scale enters the duration, so the bubbles swing out of step: 2.6, 2.3, 2.5 and 2.2 s
    // each way.
    sprite->runAction(backAndForth(1.6f + b.scale, b.swing));
    // Both targets are absolute scales, so the pulse returns exactly to b.scale: 0.7 grows to
    // 0.784 and shrinks back in 1.8 s.
    sprite->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.9f, b.scale * 1.12f), ScaleTo::create(0.9f, b.scale))));
  }
}

void DemoScene::addFlower() {
  Sprite* flower = Sprite::createWithTexture(picture("mibbo-demo/flower", &DemoPictures::flower, 128));
  flower->setPosition(512, 560);
  flower->setColor({255, 210, 60});
  addChild(flower);
  flower->runAction(RepeatForever::create(RotateBy::create(4, 360)));
}

void DemoScene::addLabels() {
  // A label that cannot be created is left out, and the scene still comes up.
  if (LabelTTF* title = LabelTTF::create("Mibbo Hospital", "Arial", 64)) {
    title->setPosition(512, 690);
    title->setColor({40, 70, 140});
    addChild(title);
  }
  if (LabelTTF* line = LabelTTF::create("engine demo: sprites, text, particles, actions", "Arial", 24)) {
    line->setPosition(512, 60);
    line->setColor({30, 80, 40});
    addChild(line);
  }
}

void DemoScene::addFountain() {
  ParticleSystem* particles = ParticleSystem::createWithConfig(fountain());
  particles->setTexture(picture("mibbo-demo/dot", &DemoPictures::softDot, 64));
  particles->setPosition(512, 150);
  addChild(particles);
  particles->runAction(backAndForth(2.5f, {260, 0}));
}

}  // namespace mibbo::desktop
