/*
 * Registers the effects that scenes share and unloads sounds, skeleton data and textures once they
 * are no longer needed. Loose sound files go through QVUtils, named batches through SoundConfig.
 */
#include "app/Common.h"

#include "app/SoundConfig.h"
#include "engine/render/TextureCache.h"
#include "framework/skeleton/QVSkeletonDataCache.h"
#include "platform/QVUtils.h"

void Common::loadEffect(bool clearFirst) {
  if (clearFirst) QVUtils::clearEffect();
  for (const char* file : {"sound/button.mp3", "sound/camera.wav", "sound/close.mp3"})
    QVUtils::addEffect(file);
  SoundConfig* sounds = SoundConfig::sharedSoundConfig();
  for (const char* batch : {"sfx_title", "sfx_general", "sfx_effect", "sfx_loading", "voice_mibbo"})
    sounds->addEffectBatch(batch);
}

void Common::releaseSceneEffects() {
  SoundConfig* sounds = SoundConfig::sharedSoundConfig();
  sounds->removeEffectBatch("sfx_p");
  // "voice_mibbo" is named apart because loadEffect() registers it for every scene, unlike the
  // patients' voices.
  sounds->removeEffectBatch("voice_", "voice_mibbo");
}

int Common::removeUnusedResources() {
  QVSkeletonDataCache::getInstance().removeUnusedSkeletonData();
  engine::TextureCache& textures = engine::TextureCache::instance();
  textures.removeUnusedTextures();
  return static_cast<int>(textures.textureCount());
}
