#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "engine/base/Ref.h"

namespace zf {
struct Json;
}
struct PreloadJsonResourceInfo;

// One preload request: a layout file (no atlas), or a skeleton file with its atlas. A request that
// carries a parsed record back to the worker asks for the record's second phase.
struct PreloadInfo {
  using Callback = std::function<void(const std::string& path, void* userData)>;

  PreloadInfo();
  PreloadInfo(std::string path, std::string atlasPath, void* userData, Callback callback);
  ~PreloadInfo();
  PreloadInfo(PreloadInfo&&) noexcept;
  PreloadInfo& operator=(PreloadInfo&&) noexcept;

  std::string path;
  std::string atlasPath;
  void* userData = nullptr;
  Callback callback;
  std::unique_ptr<PreloadJsonResourceInfo> resourceInfo;
};

// What a parsed request needs: textures by path (sorted, no duplicates) and skeleton data files
// with their atlases.
struct PreloadJsonResourceInfo {
  // Null, one-character, absolute ("/...") and drive ("c:...") paths are not resource names.
  void addImage(const char* path);
  void addImage(const std::string& path) { addImage(path.c_str()); }

  PreloadInfo request;
  std::set<std::string> images;
  std::map<std::string, std::string> skeletons;  // skeleton file -> atlas file
  bool done = false;  // skeleton data loaded
};

// Loads what a layout (or a skeleton) needs before it is opened, so that opening it stalls on
// neither parsing nor picture decoding. A worker thread reads and parses the files and loads
// skeleton data into the shared cache; textures are loaded one request's batch at a time through
// the texture cache's own background loader; callbacks run on the main thread, on a later frame.
//
// Threads: the request queue and the result queue (each with its lock) are all the worker shares;
// the batch state belongs to the main thread. The worker runs for the life of the process.
class QVLayerJsonPreload : public engine::Ref {
 public:
  static QVLayerJsonPreload* getInstance();

  void asyncPreload(const std::string& layoutPath, void* userData, PreloadInfo::Callback callback);
  void asyncPreloadSpine(const std::string& skeletonPath, const std::string& atlasPath,
                         void* userData, PreloadInfo::Callback callback);
  void asyncPreload(std::unique_ptr<PreloadInfo> request);
  int pendingCount() const { return pendingCount_; }  // main thread
  bool isBusy() const { return pendingCount_ > 0 || imageBatchBusy_; }

  // The worker's steps, public for tests: the record of a request.
  static std::unique_ptr<PreloadJsonResourceInfo> parseRequest(PreloadInfo request);
  static void scanAtlas(const std::string& atlasPath, PreloadJsonResourceInfo& info);

 private:
  QVLayerJsonPreload();
  ~QVLayerJsonPreload() override;

  void workerLoop();
  std::unique_ptr<PreloadInfo> takeRequest();
  void publish(std::unique_ptr<PreloadJsonResourceInfo> record);
  static void loadSkeletons(PreloadJsonResourceInfo& record);
  static void collectLayout(const zf::Json* root, const std::string& folder,
                            PreloadJsonResourceInfo& info);
  static void collectNode(const zf::Json* node, bool spriteFrames, int depth,
                          PreloadJsonResourceInfo& info);

  void scheduleCheck();
  void check();
  void startBatch(std::unique_ptr<PreloadJsonResourceInfo> record);
  void imageLoaded();
  void allLoaded();
  static void deliver(std::unique_ptr<PreloadJsonResourceInfo> record);

  std::mutex requestLock_;
  std::condition_variable wakeUp_;
  std::deque<std::unique_ptr<PreloadInfo>> requests_;
  std::mutex resultLock_;
  std::deque<std::unique_ptr<PreloadJsonResourceInfo>> results_;

  int pendingCount_ = 0;  // queued and not yet taken from the result queue
  bool imageBatchBusy_ = false;
  std::size_t imagesLoaded_ = 0;
  std::unique_ptr<PreloadJsonResourceInfo> currentInfo_;
};
