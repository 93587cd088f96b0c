/*
 * Keeps loaded skeletons under their file names so that later requests reuse the first load. A
 * direct load looks in the map, reads the atlas, then the skeleton that needs it, and hands the
 * pair to store, which decides which copy stays. The asynchronous load goes through the layout
 * preloader instead. Pointers handed out are plain ones, so a caller that keeps one has to retain
 * it before unused entries are removed.
 */
#include "framework/skeleton/QVSkeletonDataCache.h"

#include "engine/base/Log.h"
#include "engine/skeleton/SkeletonJson.h"
#include "framework/layout/QVLayerJsonPreload.h"

QVSkeletonDataCache& QVSkeletonDataCache::getInstance() {
  static QVSkeletonDataCache instance;
  return instance;
}

QVSkeletonDataCache::~QVSkeletonDataCache() { removeUnusedSkeletonData(); }

QVSkeletonData* QVSkeletonDataCache::getSkeletonData(const std::string& skeletonFile) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = entries_.find(skeletonFile);
  return found == entries_.end() ? nullptr : found->second.get();
}

// The atlas is read without its page textures: any thread may call this, and textures are made on
// the main thread only (the node made on the data loads the missing pages).
QVSkeletonData* QVSkeletonDataCache::addSkeletonData(const std::string& skeletonFile,
                                                     const std::string& atlasFile) {
  // The mutex is not recursive and is held just for this lookup, so reading files does not block
  // other threads. Two threads can therefore both get past this line with the same name; store
  // settles which copy wins.
  if (QVSkeletonData* cached = getSkeletonData(skeletonFile)) return cached;
  engine::RefPtr<engine::skeleton::Atlas> atlas = engine::skeleton::Atlas::readFile(atlasFile, nullptr);
  if (!atlas) return nullptr;
  engine::RefPtr<engine::skeleton::SkeletonData> data =
      engine::skeleton::SkeletonJson::readWithAtlas(skeletonFile, *atlas, 1);
  if (!data || data->bones.empty()) {
    MB_LOGW("QVSkeletonDataCache", "%s: no skeleton data", skeletonFile.c_str());
    return nullptr;
  }
  return store(skeletonFile, QVSkeletonData::make(std::move(data), std::move(atlas)));
}

bool QVSkeletonDataCache::addSkeletonData(const std::string& skeletonFile,
                                          engine::RefPtr<engine::skeleton::SkeletonData> data,
                                          engine::RefPtr<engine::skeleton::Atlas> atlas) {
  if (!data || getSkeletonData(skeletonFile)) return false;
  engine::RefPtr<QVSkeletonData> wrapped = QVSkeletonData::make(std::move(data), std::move(atlas));
  // This is also false when another thread stored the name after the check above. The local handle
  // keeps the new object alive, so comparing addresses is valid even then.
  return store(skeletonFile, wrapped) == wrapped.get();
}

QVSkeletonData* QVSkeletonDataCache::store(const std::string& skeletonFile,
                                           engine::RefPtr<QVSkeletonData> data) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto [at, inserted] = entries_.try_emplace(skeletonFile, std::move(data));
  return at->second.get();  // when not inserted, the caller's copy goes with its handle
}

void QVSkeletonDataCache::removeUnusedSkeletonData() {
  std::lock_guard<std::mutex> lock(mutex_);
  // A count of 1 is the map's own handle. A plain pointer from getSkeletonData does not raise it.
  std::erase_if(entries_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

std::size_t QVSkeletonDataCache::size() {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_.size();
}

void QVSkeletonDataCache::addSkeletonDataAsync(const std::string& skeletonFile,
                                               const std::string& atlasFile, void* userData,
                                               AsyncCallback callback) {
  // The preloader passes back the path and the user data, so the lambda carries its own copy of
  // the atlas name for the later call.
  QVLayerJsonPreload::getInstance()->asyncPreloadSpine(
      skeletonFile, atlasFile, userData,
      [atlasFile, callback](const std::string& path, void* data) {
        if (callback) callback(path, atlasFile, data);
      });
}
