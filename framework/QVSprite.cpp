/*
 * Builds a sprite whose picture can be loaded, swapped by file name and unloaded while its anchor,
 * opacity and colour are kept. The picture's name, a loaded flag, a flag for sprite-frame names
 * and the stored opacity and colour are the shared state. Loading by name clears the loaded flag
 * and goes through the plain load, and suffix swaps and enabling end up on that same path.
 * Unloading puts the placeholder back but keeps the name, so the sprite can load again. Fades move
 * only the displayed opacity, never the stored one.
 */
#include "framework/QVSprite.h"

#include "engine/render/PictureAtlas.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "platform/QVUtils.h"

// --- Creation ---

QVSprite* QVSprite::create() {
  return make<QVSprite>([](QVSprite* s) { return s->init(); });
}

QVSprite* QVSprite::create(const std::string& file) {
  return make<QVSprite>([&](QVSprite* s) { return s->initWithFile(file); });
}

QVSprite* QVSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
  if (!frame) return nullptr;
  return make<QVSprite>([&](QVSprite* s) { return s->initWithSpriteFrame(frame); });
}

QVSprite* QVSprite::createWithSpriteFrameName(const std::string& name) {
  if (!engine::SpriteFrameCache::instance().spriteFrameByName(name)) return nullptr;
  return make<QVSprite>([&](QVSprite* s) { return s->initWithSpriteFrameName(name); });
}

// The empty sprite already counts as loaded, so loadSpriteTexture(async) would return at once.
// Give the name through loadSpriteTexture(fileName, async), which clears the flag first.
QVSprite* QVSprite::createWithSpriteFrame() {
  QVSprite* sprite = create();
  if (sprite) sprite->fromSpriteFrame_ = true;
  return sprite;
}

QVSprite* QVSprite::spriteWithoutLoad(const char* file) {
  return make<QVSprite>([&](QVSprite* s) {
    s->loadLazySpriteTexture();
    if (file) s->spriteFileName_ = file;
    return true;
  });
}

bool QVSprite::initWithFile(const std::string& file) {
  spriteLoaded_ = true;
  spriteFileName_ = file;
  bool done = engine::Sprite::initWithFile(file);
  resetSelectedFramePos();
  return done;
}

bool QVSprite::initWithFile(const std::string& file, const engine::Rect& rect) {
  spriteLoaded_ = true;
  spriteFileName_ = file;
  bool done = engine::Sprite::initWithFile(file, rect);
  resetSelectedFramePos();
  return done;
}

// A frame brings no name with it, so spriteFileName_ keeps its value; while that is empty, plain
// suffix swaps do nothing.
bool QVSprite::initWithSpriteFrame(engine::SpriteFrame* frame) {
  spriteLoaded_ = fromSpriteFrame_ = true;
  return engine::Sprite::initWithSpriteFrame(frame);
}

bool QVSprite::initWithSpriteFrameName(const std::string& name) {
  spriteFileName_ = name;
  return engine::Sprite::initWithSpriteFrameName(name);
}

void QVSprite::loadLazySpriteTexture() {
  // The qualified call bypasses this class's initWithFile, which would store the placeholder as
  // spriteFileName_ and lose the file to load later.
  engine::Sprite::initWithFile(kPlaceholderFile);
  spriteLoaded_ = false;
}

// --- Scene life and touch registration ---

void QVSprite::onEnter() {
  doOnEnter();
  if (isAutoRegisterTouchDelegate()) addTouchDelegate();
  engine::Sprite::onEnter();
}

void QVSprite::onExit() {
  doOnExit();
  if (isAutoRegisterTouchDelegate() && touchDelegateAdded_) {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    // Cleared so that a later exit does not remove a delegate that was not added again.
    touchDelegateAdded_ = false;
  }
  engine::Sprite::onExit();
}

void QVSprite::addTouchDelegate() {
  engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
  // The two tests are independent: a sprite that is both clickable and pinchable registers in both
  // ways. The flags are read only here, so changing them afterwards does not alter a registration
  // already made.
  if (clickAble || moveAble || touchAble) {
    dispatcher->addTargetedDelegate(this, touchPriority, swallowTouches);
    touchDelegateAdded_ = true;
  }
  if (pinchScaleEnabled || pinchRotateEnabled) {
    dispatcher->addStandardDelegate(this, touchPriority);
    touchDelegateAdded_ = true;
  }
}

// --- Textures ---

void QVSprite::applyStoredLook(engine::Vec2 anchor) {
  setAnchorPoint(anchor);
  engine::Sprite::setOpacity(storedOpacity_);
  engine::Sprite::setColor(storedColor_);
}

void QVSprite::loadSpriteTexture(bool async) {
  if (spriteLoaded_) return;
  // Set before the picture arrives, so it means "wanted" rather than "shown". A second call during
  // a background load returns early, and after a failed load only an unload or a load by name
  // makes another try possible.
  spriteLoaded_ = true;
  engine::Vec2 anchor = getAnchorPoint();
  // Sprite-frame names are resolved at once, whatever async says.
  if (fromSpriteFrame_) {
    engine::Sprite::initWithSpriteFrameName(spriteFileName_);
    applyStoredLook(anchor);
    return;
  }
  engine::PictureAtlas& atlas = engine::PictureAtlas::instance();
  if (!async) {
    asyncLoadCallback(atlas.frameOf(spriteFileName_));
    return;
  }
  // A completion that arrives after the sprite moved on to another file, or was unloaded, is
  // stale and must not replace what the sprite shows now.
  std::string requested = spriteFileName_;
  engine::TextureCache::instance().addImageAsync(atlas.textureFileOf(requested),
                                                 [this, requested](engine::Texture2D* texture) {
    // If a.png is requested and then b.png before the first load completes, the name is b.png by
    // then and the a.png completion is dropped.
    if (spriteLoaded_ && spriteFileName_ == requested)
      asyncLoadCallback(engine::PictureAtlas::instance().frameOn(texture, requested));
  }, this);
}

void QVSprite::asyncLoadCallback(engine::SpriteFrame* picture) {
  if (!picture) return;  // the placeholder stays
  engine::Vec2 anchor = getAnchorPoint();
  // The qualified call avoids this class's override, which would set fromSpriteFrame_ and make the
  // next load treat a file name as a sprite-frame name.
  engine::Sprite::initWithSpriteFrame(picture);
  applyStoredLook(anchor);
}

void QVSprite::loadSpriteTexture(const std::string& fileName, bool async) {
  spriteFileName_ = fileName;
  // Forces a load even for an unchanged name. The old picture is not replaced by the placeholder,
  // so it stays visible until the new one is ready.
  spriteLoaded_ = false;
  loadSpriteTexture(async);
}

void QVSprite::unloadSpriteTexture() {
  if (!spriteLoaded_) return;
  engine::Vec2 anchor = getAnchorPoint();
  loadLazySpriteTexture();
  setAnchorPoint(anchor);
}

// A suffix starting with '|' selects fileName as the complete new file; other suffixes are worked
// into the current name. Either kind of swap also loads a sprite that was still lazy. The normal
// name is recorded only while empty, so going from a.png to b.png to c.png still leads back to
// a.png.
void QVSprite::loadSpriteTextureAddSuffix(const char* suffix, const char* fileName, bool async) {
  std::string extra = fileName ? fileName : "";
  if (suffix && suffix[0] == '|') {
    // A whole replacement file; remember what to come back to when nobody said.
    if (getNormalFileName().empty()) setNormalFileName(spriteFileName_);
    loadSpriteTexture(extra, async);
    return;
  }
  if (!suffix || spriteFileName_.empty()) return;
  std::string name = QVUtils::addFileSuffix(spriteFileName_, suffix, extra);
  if (name != spriteFileName_) loadSpriteTexture(name, async);
}

void QVSprite::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
  if (suffix && suffix[0] == '|') {
    loadSpriteTexture(getNormalFileName(), async);
    return;
  }
  if (!suffix || spriteFileName_.empty()) return;
  std::string name = QVUtils::removeFileSuffix(spriteFileName_, suffix);
  if (name != spriteFileName_) loadSpriteTexture(name, async);
}

// --- Appearance and geometry ---

void QVSprite::setOpacity2(std::uint8_t opacity) {
  storedOpacity_ = opacity;
  if (spriteLoaded_) engine::Sprite::setOpacity(opacity);
}

void QVSprite::setColor2(const engine::Color3B& color) {
  storedColor_ = color;
  if (spriteLoaded_) engine::Sprite::setColor(color);
}

// Counts the sprite's own scale only, not that of its parents.
engine::Size QVSprite::getContentScaleSize() { return getContentSize() * getScale(); }

engine::Rect QVSprite::getContentRectNotTransform() {
  return engine::Rect(engine::Vec2{}, getContentSize());
}

engine::Rect QVSprite::getContentRectInWorld() {
  return nodeToWorldTransform().apply(getContentRectNotTransform());
}

// --- Fades ---

void QVSprite::runActionFadeIn(float duration, float delay, bool includeHidden, int,
                               bool stopActions) {
  if (!spriteLoaded_ || (!isVisible() && !includeHidden)) return;
  if (stopActions) stopAllActions();
  std::vector<engine::FiniteTimeAction*> steps;
  if (delay > 0) {
    // Keeps a visible sprite from showing during the delay; a hidden one stays hidden until Show
    // runs.
    engine::Sprite::setOpacity(0);
    steps.push_back(engine::DelayTime::create(delay));
  }
  steps.push_back(engine::Show::create());
  steps.push_back(engine::FadeIn::create(duration));
  // Ends on the stored opacity whatever value FadeIn stops at: after setOpacity2(128) the sprite
  // finishes at 128.
  steps.push_back(engine::CallFunc::create([this] { engine::Sprite::setOpacity(storedOpacity_); }));
  runAction(engine::Sequence::create(steps));
}

void QVSprite::runActionFadeOut(float duration, float delay, bool hideAtEnd, int,
                                bool stopActions) {
  // A hidden or unloaded sprite returns before stopActions is looked at, so its running actions
  // continue.
  if (!isVisible() || !spriteLoaded_) return;
  if (stopActions) stopAllActions();
  std::vector<engine::FiniteTimeAction*> steps;
  if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
  steps.push_back(engine::FadeOut::create(duration));
  if (hideAtEnd) steps.push_back(engine::Hide::create());
  runAction(engine::Sequence::create(steps));
}

// Unlike the other two fades, this one also runs on hidden or unloaded sprites. The target is not
// stored, so the next load returns to the stored opacity.
void QVSprite::runActionFadeTo(float duration, std::uint8_t opacity, float delay,
                               bool stopActions) {
  if (stopActions) stopAllActions();
  runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                     engine::FadeTo::create(duration, opacity)));
}

// --- Enabling and cloning ---

void QVSprite::setEnabled(bool enabled, bool recursive) {
  QVBase::setEnabled(enabled, recursive);
  if (hasDisabledSuffix()) {
    if (enabled) {
      loadSpriteTextureRemoveSuffix(disabledSpriteSuffix(), false);
    } else {
      // Loaded synchronously, so the disabled look is requested and applied within this call.
      loadSpriteTextureAddSuffix(disabledSpriteSuffix(), disabledFileName().c_str(), false);
    }
  }
  if (!recursive) return;
  for (QVBase* child : frameworkChildren()) child->setEnabled(enabled, true);
}

QVBase* QVSprite::clone(bool copyEvents, bool) {
  QVSprite* copy = nullptr;
  if (spriteFileName_.empty()) {
    copy = create();
  } else if (!spriteLoaded_) {
    // A lazy original gives a lazy copy, so cloning does not trigger a load.
    copy = spriteWithoutLoad(spriteFileName_.c_str());
  } else {
    copy = fromSpriteFrame_ ? createWithSpriteFrameName(spriteFileName_) : create(spriteFileName_);
  }
  if (!copy) return nullptr;
  copyProperties(this, copy, copyEvents);
  copy->storedOpacity_ = storedOpacity_;
  // The displayed opacity can differ from the stored one during a fade. With 100 displayed and 255
  // stored, the copy shows 100 but keeps 255 for later loads; setOpacity2 would overwrite the 255.
  if (copy->spriteLoaded_) copy->engine::Sprite::setOpacity(getOpacity());
  copy->setColor2(storedColor_);
  copy->setBlendFunc(getBlendFunc());
  return copy;
}
