#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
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
  std::string pathOfTexture(GpuHandle name) const;  // under the resource root; "" when not cached
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  // Drops every texture that nothing but the cache holds (reference count 1).
  void removeUnusedTextures();
  // The same for the given textures only (pointers are compared, never followed: a texture no
  // longer cached may be among them).
  void removeUnusedTextures(const std::vector<const Texture2D*>& among);
  void removeAllTextures();
  std::size_t textureCount() const { return textures_.size(); }

  // While deferring, a picture not yet cached becomes at once a texture of the size its file's
  // header gives, and the worker decodes its pixels, uploaded on a later frame: a scene can be
  // built without decoding a picture and shown once `pendingAsyncLoads()` is 0. A pending texture
  // drawn before then is decoded at once (finishBeforeDrawing).
  void setDeferredDecoding(bool deferring) { deferring_ = deferring; }
  bool isDeferringDecoding() const { return deferring_; }
  // Decodes at once what deferred pictures are still pending.
  void finishDeferredLoads();
  // Decodes at once the deferred picture of that texture, if it is pending. The renderer calls it
  // before it first draws a texture: a render texture would keep the missing pixels, so what a
  // scene draws while it is built (its tools' copies) costs only its own pictures.
  static void finishBeforeDrawing(GpuHandle texture);
  // Decodes at once the deferred picture that the worker would come to last, unless it has started
  // on it; true when one was decoded. A caller that must have every picture by a given frame takes
  // pictures off the worker this way, one at a time, when it sees the worker will not be done.
  bool finishLastDeferredLoad();
  std::size_t pendingDeferredLoads() const { return deferred_.size(); }

  // Uploads what the worker finished and calls the completions, at most `most` pictures (the
  // others wait for the next call, in order).
  void processAsyncResults(std::size_t most = SIZE_MAX);
  static constexpr std::size_t kUploadsPerFrame = 4;  // what the director's frames process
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
  Texture2D* addDeferred(const std::string& key);
  void queueForWorker(const std::string& key, Waiter waiter);
  void uploadDeferred(const std::string& key, const std::optional<Image>& image);
  enum class WorkerShare { Decoded, Withdrawn, InHand };
  WorkerShare takeBackFromWorker(Decoded& decoded);
  void finishDeferredNow(const std::string& key);
  void startWorker();
  void workerLoop();
  void complete(Decoded& decoded);

  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
  std::unordered_map<std::string, std::vector<Waiter>> waiting_;  // main thread only
  std::unordered_set<std::string> deferred_;  // cached textures whose pixels are still decoding
  bool deferring_ = false;

  std::mutex mutex_;  // guards the two queues and stopping_
  std::condition_variable wake_;
  std::deque<std::string> requests_;
  std::vector<Decoded> results_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
