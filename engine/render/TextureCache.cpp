#include "engine/render/TextureCache.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "TextureCache";

std::unique_ptr<TextureCache>& cacheInstance() {
  static std::unique_ptr<TextureCache> cache;
  return cache;
}

// Premultiplied (or, opaque, packed for its 16-bit texture) where it is decoded, on the worker for
// asynchronous loads, so the upload needs no second copy of the picture and no work on the pixels.
std::optional<Image> decode(const std::string& path) {
  Image image;
  if (!image.initWithFile(path)) return std::nullopt;
  image.premultiplyAlpha();
  if (image.isOpaque()) image.packRgb565();
  return image;
}

}  // namespace

TextureCache* TextureCache::existingInstance() { return cacheInstance().get(); }

TextureCache& TextureCache::instance() {
  if (!cacheInstance()) cacheInstance() = std::make_unique<TextureCache>();
  return *cacheInstance();
}

void TextureCache::destroyInstance() { cacheInstance().reset(); }

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// Pictures are cached under their full path, so one file is one texture whatever name reached it.
std::string TextureCache::keyForPath(const std::string& path) {
  FileUtils* files = FileUtils::getInstance();
  return files->isFileExist(path) ? files->fullPathForFilename(path) : path;
}

Texture2D* TextureCache::insert(const std::string& key, Texture2D* texture) {
  textures_[key] = texture;
  return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
  std::string key = keyForPath(path);
  if (Texture2D* cached = textureForKey(key)) return cached;
  if (deferring_) {
    if (Texture2D* pending = addDeferred(key)) return pending;
  }
  std::optional<Image> image = decode(key);
  Texture2D* texture = image ? Texture2D::createWithImage(*image) : nullptr;
  if (!texture) {
    MB_WARN(kTag, TextureMissing, path.c_str());
    return nullptr;
  }
  return insert(key, texture);
}

void TextureCache::addImageAsync(const std::string& path, Callback callback, Ref* retainedTarget) {
  std::string key = keyForPath(path);
  if (Texture2D* cached = textureForKey(key)) {
    if (callback) callback(cached);
    return;
  }
  queueForWorker(key, {std::move(callback), retainedTarget});
}

// A texture of the picture's size now, its pixels from the worker later; null when the header
// cannot be read (the caller then loads at once and reports the failure).
Texture2D* TextureCache::addDeferred(const std::string& key) {
  int width = 0, height = 0;
  if (!Image::readSize(key, width, height)) return nullptr;
  Texture2D* texture = Texture2D::createWithoutPixels(width, height);
  if (!texture) return nullptr;
  insert(key, texture);
  deferred_.insert(key);
  queueForWorker(key, {});
  return texture;
}

void TextureCache::queueForWorker(const std::string& key, Waiter waiter) {
  auto& waiters = waiting_[key];
  waiters.push_back(std::move(waiter));
  if (waiters.size() > 1) return;  // already queued for the worker
  startWorker();
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(key);
  }
  wake_.notify_one();
}

void TextureCache::startWorker() {
  if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
    // Tested before the queue is read, so requests still waiting at shutdown are abandoned.
    if (stopping_) return;
    std::string key = std::move(requests_.front());
    requests_.pop_front();
    // Reading and decoding run unlocked, so the main thread can queue requests and collect results
    // meanwhile.
    lock.unlock();
    std::optional<Image> image = decode(key);
    lock.lock();
    results_.push_back({std::move(key), std::move(image)});
  }
}

void TextureCache::processAsyncResults(std::size_t most) {
  std::vector<Decoded> finished;
  {
    std::lock_guard lock(mutex_);
    if (results_.size() <= most) {
      finished.swap(results_);
    } else {
      const auto end = results_.begin() + static_cast<std::ptrdiff_t>(most);
      finished.assign(std::make_move_iterator(results_.begin()), std::make_move_iterator(end));
      results_.erase(results_.begin(), end);
    }
  }
  for (Decoded& decoded : finished) complete(decoded);
}

bool TextureCache::finishLastDeferredLoad() {
  std::string key;
  {
    std::lock_guard lock(mutex_);
    auto last = std::find_if(requests_.rbegin(), requests_.rend(),
                             [this](const std::string& k) { return deferred_.contains(k); });
    if (last == requests_.rend()) return false;
    key = *last;
  }
  finishDeferredNow(key);
  return true;
}

void TextureCache::finishDeferredLoads() {
  std::vector<std::string> pending(deferred_.begin(), deferred_.end());
  for (const std::string& key : pending) finishDeferredNow(key);
}

void TextureCache::finishBeforeDrawing(GpuHandle texture) {
  TextureCache* cache = existingInstance();
  if (!cache || cache->deferred_.empty() || texture == 0) return;
  for (const std::string& key : cache->deferred_) {
    Texture2D* pending = cache->textureForKey(key);
    if (!pending || pending->name() != texture) continue;
    cache->finishDeferredNow(std::string(key));
    return;
  }
}

// The worker's share of a load taken back: its result when it has decoded the picture, its request
// when it has not begun; nothing while the picture is in its hands.
TextureCache::WorkerShare TextureCache::takeBackFromWorker(Decoded& decoded) {
  std::lock_guard lock(mutex_);
  auto result = std::ranges::find(results_, decoded.key, &Decoded::key);
  if (result != results_.end()) {
    decoded.image = std::move(result->image);
    results_.erase(result);
    return WorkerShare::Decoded;
  }
  auto request = std::ranges::find(requests_, decoded.key);
  if (request == requests_.end()) return WorkerShare::InHand;
  requests_.erase(request);
  return WorkerShare::Withdrawn;
}

// A pending picture finished now and its load completed here, so that the worker neither decodes
// it a second time nor holds its pixels until a frame takes them; only a picture the worker is
// decoding at this moment is decoded twice (its result then completes the load).
void TextureCache::finishDeferredNow(const std::string& key) {
  Decoded decoded{key, std::nullopt};
  WorkerShare share = takeBackFromWorker(decoded);
  if (share == WorkerShare::InHand) {
    deferred_.erase(key);
    uploadDeferred(key, decode(key));
    return;
  }
  if (share == WorkerShare::Withdrawn) decoded.image = decode(key);
  complete(decoded);
}

// A picture that does not decode leaves its texture transparent.
void TextureCache::uploadDeferred(const std::string& key, const std::optional<Image>& image) {
  Texture2D* texture = textureForKey(key);
  if (!texture) return;  // dropped from the cache meanwhile
  if (image && texture->replacePixels(*image)) return;
  MB_WARN(kTag, TextureMissing, key.c_str());
  texture->replacePixels(Image(texture->pixelsWide(), texture->pixelsHigh()));
}

void TextureCache::complete(Decoded& decoded) {
  if (deferred_.erase(decoded.key)) uploadDeferred(decoded.key, decoded.image);
  Texture2D* texture = textureForKey(decoded.key);  // a synchronous load may have come first
  if (!texture && decoded.image) {
    texture = Texture2D::createWithImage(*decoded.image);
    if (texture) insert(decoded.key, texture);
  }
  if (!texture) MB_WARN(kTag, TextureMissing, decoded.key.c_str());
  auto found = waiting_.find(decoded.key);
  if (found == waiting_.end()) return;
  std::vector<Waiter> waiters = std::move(found->second);
  waiting_.erase(found);
  for (Waiter& waiter : waiters)
    if (waiter.callback) waiter.callback(texture);
}

Texture2D* TextureCache::addUIImage(const Image& image, const std::string& key) {
  Texture2D* texture = Texture2D::createWithImage(image);
  if (!texture) return nullptr;
  return insert(key, texture);
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
  if (texture) insert(key, texture);
}

// A linear search: only a draw-call trace asks.
std::string TextureCache::pathOfTexture(GpuHandle name) const {
  for (const auto& [key, texture] : textures_) {
    if (texture->name() != name) continue;
    const std::string& root = FileUtils::getInstance()->getResourceRoot();
    return key.starts_with(root) ? key.substr(root.size()) : key;
  }
  return {};
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
  auto found = textures_.find(key);
  // The exact key is tried first, so names given to addUIImage or addTexture are found without a
  // file lookup.
  if (found == textures_.end()) found = textures_.find(keyForPath(key));
  return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
  // Goes by the texture and not by a key, so one stored under several keys loses all of them.
  std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
  if (textures_.erase(key) == 0) textures_.erase(keyForPath(key));
}

void TextureCache::removeUnusedTextures() {
  std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeUnusedTextures(const std::vector<const Texture2D*>& among) {
  std::erase_if(textures_, [&among](const auto& entry) {
    return entry.second->referenceCount() == 1 && std::ranges::find(among, entry.second.get()) != among.end();
  });
}

void TextureCache::removeAllTextures() {
  textures_.clear();
  deferred_.clear();
}

}  // namespace engine
