#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/base/RefPtr.h"
#include "framework/skeleton/QVSkeletonData.h"

// Skeleton data shared by file name, so that repeated characters cost one load. The main thread and
// the layout preloader's worker both add to it; every access to the map holds the mutex.
//
// Reference counts are not atomic, so the worker never retains or releases an entry that the main
// thread may already hold: it only creates new entries, and when a concurrent load stored the same
// name first, the worker's own copy (which nobody else has seen) is dropped and the first one kept.
class QVSkeletonDataCache {
 public:
  // Runs on the main thread: (skeleton file, atlas file, user data).
  using AsyncCallback =
      std::function<void(const std::string& skeletonFile, const std::string& atlasFile, void* userData)>;

  static QVSkeletonDataCache& getInstance();
  ~QVSkeletonDataCache();  // drops the data that no node holds

  QVSkeletonData* getSkeletonData(const std::string& skeletonFile);  // null when absent
  // The cached data, else loaded from the files (atlas pages get their textures on the main
  // thread when a node is made on the data). Null when the files do not make a skeleton.
  QVSkeletonData* addSkeletonData(const std::string& skeletonFile, const std::string& atlasFile);
  // False when the name is taken.
  bool addSkeletonData(const std::string& skeletonFile,
                       engine::RefPtr<engine::skeleton::SkeletonData> data,
                       engine::RefPtr<engine::skeleton::Atlas> atlas);
  // Main thread: releases every entry that only the cache references.
  void removeUnusedSkeletonData();
  // Atlas pages through the texture cache's loader, then the data on the preloader's worker;
  // the callback runs on the main thread once the data is in the cache.
  void addSkeletonDataAsync(const std::string& skeletonFile, const std::string& atlasFile,
                            void* userData, AsyncCallback callback);
  std::size_t size();

 private:
  QVSkeletonDataCache() = default;
  // Stores data under the name unless it is taken; answers what the cache then holds.
  QVSkeletonData* store(const std::string& skeletonFile, engine::RefPtr<QVSkeletonData> data);

  std::mutex mutex_;
  std::map<std::string, engine::RefPtr<QVSkeletonData>> entries_;
};
