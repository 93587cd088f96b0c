#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The process's textures by key: the full path of the picture (resource names are resolved through
// FileUtils, and a key may be given either way), or a name given with the texture.
//
// Threads: everything is called on the main thread except the decoder. `addImageAsync` queues the
// path for one worker thread that reads and decodes it; `processAsyncResults`, called every frame
// on the main thread, uploads what the worker finished and calls the completions there, in
// request order per path (the director calls it at the start of each running frame; without a
// director the caller does). The worker touches nothing but the two queues and the file.
class TextureCache {
 public:
  // Receives the texture, or null when the picture could not be read.
  using Callback = std::function<void(Texture2D* texture)>;

  static TextureCache& instance();
  static TextureCache* existingInstance();  // null when there is none; never creates it
  static void destroyInstance();  // joins the worker; completions not yet called are dropped

  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Loads at once; null with a log line when the picture cannot be read.
  Texture2D* addImage(const std::string& path);
  // Completion on the main thread; at once when the texture is already cached. A retained target
  // stays alive until its completion ran (or was dropped).
  void addImageAsync(const std::string& path, Callback callback, Ref* retainedTarget = nullptr);
  // Uploads the image under the key, replacing any texture of that key.
  Texture2D* addUIImage(const Image& image, const std::string& key);
  void addTexture(const std::string& key, Texture2D* texture);

  Texture2D* textureForKey(const std::string& key) const;  // null when absent
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  // Drops every texture that nothing but the cache holds (reference count 1).
  void removeUnusedTextures();
  void removeAllTextures();
  std::size_t textureCount() const { return textures_.size(); }

  void processAsyncResults();
  std::size_t pendingAsyncLoads() const { return waiting_.size(); }

 private:
  struct Waiter {
    Callback callback;
    RefPtr<Ref> target;
  };
  struct Decoded {
    std::string key;
    std::optional<Image> image;
  };

  static std::string keyForPath(const std::string& path);
  Texture2D* insert(const std::string& key, Texture2D* texture);
  void startWorker();
  void workerLoop();
  void complete(Decoded& decoded);

  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
  std::unordered_map<std::string, std::vector<Waiter>> waiting_;  // main thread only

  std::mutex mutex_;  // guards the two queues and stopping_
  std::condition_variable wake_;
  std::deque<std::string> requests_;
  std::vector<Decoded> results_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
