/*
 * Takes a request through one or two rounds between the main thread and a single worker. In the
 * first round the worker turns a layout or atlas into a record of texture and skeleton paths, and
 * check starts loading those textures. After the last one, a record without skeletons goes to its
 * callback; otherwise it returns to the worker as a new request and a later check delivers it. The
 * batch fields hold one record, so further results wait in their queue while a batch runs. The
 * counters and batch fields have no lock, so asyncPreload must be called on the main thread.
 */
#include "framework/layout/QVLayerJsonPreload.h"

#include <cstring>
#include <string_view>
#include <thread>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/PictureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "framework/json/Json.h"
#include "framework/layout/QVLayerJson.h"
#include "framework/skeleton/QVSkeletonDataCache.h"
#include "platform/QVUtils.h"

namespace {

// Both timers hang on the same target, so they need different keys: check can be unscheduled while
// allLoaded is still waiting.
constexpr const char* kCheckKey = "QVLayerJsonPreload.check";
constexpr const char* kAllLoadedKey = "QVLayerJsonPreload.allLoaded";

engine::Scheduler& mainScheduler() { return *engine::Director::getInstance()->getScheduler(); }

// "ui/num.fnt" becomes "ui/num.png", which relies on the font's picture sharing the font file's
// name; other paths come back unchanged.
std::string withPngExtension(std::string path) {
  if (QVUtils::endWith(path, ".fnt")) path.replace(path.size() - 4, 4, ".png");
  return path;
}

}  // namespace

// The special members are defined here because PreloadJsonResourceInfo is still incomplete where
// the header declares PreloadInfo, and unique_ptr needs the full type to delete it.
PreloadInfo::PreloadInfo() = default;
PreloadInfo::PreloadInfo(std::string path_, std::string atlasPath_, void* userData_,
                         Callback callback_)
    : path(std::move(path_)), atlasPath(std::move(atlasPath_)), userData(userData_),
      callback(std::move(callback_)) {}
PreloadInfo::~PreloadInfo() = default;
PreloadInfo::PreloadInfo(PreloadInfo&&) noexcept = default;
PreloadInfo& PreloadInfo::operator=(PreloadInfo&&) noexcept = default;

void PreloadJsonResourceInfo::addImage(const char* path) {
  // The length test has to come before path[1] is read.
  if (!path || std::strlen(path) < 2 || path[0] == '/' || path[1] == ':') return;
  images.insert(path);
}

// --- Main thread ---

QVLayerJsonPreload* QVLayerJsonPreload::getInstance() {
  static QVLayerJsonPreload* instance = new QVLayerJsonPreload();  // never destroyed
  return instance;
}

QVLayerJsonPreload::QVLayerJsonPreload() {
  // Started in the constructor body, when the queues and locks already exist. The detached thread
  // goes on using this, so the instance must never be deleted.
  std::thread([this] { workerLoop(); }).detach();
}

QVLayerJsonPreload::~QVLayerJsonPreload() = default;

void QVLayerJsonPreload::asyncPreload(const std::string& layoutPath, void* userData,
                                      PreloadInfo::Callback callback) {
  asyncPreload(std::make_unique<PreloadInfo>(layoutPath, "", userData, std::move(callback)));
}

void QVLayerJsonPreload::asyncPreloadSpine(const std::string& skeletonPath,
                                           const std::string& atlasPath, void* userData,
                                           PreloadInfo::Callback callback) {
  // The non-empty atlas path is what makes parseRequest treat the file as a skeleton; with an
  // empty one it would be parsed as a layout.
  asyncPreload(std::make_unique<PreloadInfo>(skeletonPath, atlasPath, userData, std::move(callback)));
}

void QVLayerJsonPreload::asyncPreload(std::unique_ptr<PreloadInfo> request) {
  if (!request) return;
  {
    std::lock_guard<std::mutex> lock(requestLock_);
    requests_.push_back(std::move(request));
  }
  wakeUp_.notify_one();
  // The worker may already be busy with the request, but only check lowers the count, and it runs
  // on this same thread.
  ++pendingCount_;
  scheduleCheck();
}

// Also after a test stage replaced the director, whose scheduler then knows nothing of the check.
void QVLayerJsonPreload::scheduleCheck() {
  if (!mainScheduler().isScheduled(this, kCheckKey))
    mainScheduler().schedule(this, kCheckKey, [this](float) { check(); }, 0);
}

// Handles at most one result per call. The lock covers just the queue access, so the worker can
// publish while a callback runs.
void QVLayerJsonPreload::check() {
  if (imageBatchBusy_) return;
  std::unique_ptr<PreloadJsonResourceInfo> record;
  {
    std::lock_guard<std::mutex> lock(resultLock_);
    if (results_.empty()) return;
    record = std::move(results_.front());
    results_.pop_front();
  }
  if (record->done) deliver(std::move(record));
  else startBatch(std::move(record));
  // Lowered only after deliver, because a callback may queue another request: 1 rises to 2 and
  // falls back to 1, and the timer stays. A record that needs its second round is counted again by
  // asyncPreload, which also restores the timer.
  if (--pendingCount_ <= 0) {
    pendingCount_ = 0;
    mainScheduler().unschedule(this, kCheckKey);
  }
}

void QVLayerJsonPreload::startBatch(std::unique_ptr<PreloadJsonResourceInfo> record) {
  imageBatchBusy_ = true;
  imagesLoaded_ = 0;
  currentInfo_ = std::move(record);
  if (currentInfo_->images.empty()) {
    // With no texture to report back, this call stands in for one: 1 >= 0 holds, and the batch
    // ends through the usual path.
    imageLoaded();
    return;
  }
  // Copied: a completion that arrives at once may already end the batch.
  const std::set<std::string> images = currentInfo_->images;
  // Completions are counted per picture, not per file. Two pictures on one shared page request
  // that file twice, and the batch ends only when both requests have called back.
  for (const std::string& image : images) {
    std::string file = engine::PictureAtlas::instance().textureFileOf(image);  // a shared page, maybe
    engine::TextureCache::instance().addImageAsync(file, [this](engine::Texture2D*) { imageLoaded(); });
  }
}

void QVLayerJsonPreload::imageLoaded() {
  ++imagesLoaded_;
  // The end is put off to the scheduler, so allLoaded and the user's callback never run inside the
  // texture cache's completion call.
  if (currentInfo_ && imagesLoaded_ >= currentInfo_->images.size())
    mainScheduler().scheduleOnce(this, kAllLoadedKey, [this](float) { allLoaded(); }, 0);
}

void QVLayerJsonPreload::allLoaded() {
  // The batch state is released before anything is delivered, so the next result can start its own
  // batch.
  std::unique_ptr<PreloadJsonResourceInfo> record = std::move(currentInfo_);
  imageBatchBusy_ = false;
  if (!record) return;
  if (record->skeletons.empty()) {
    deliver(std::move(record));
    return;
  }
  // Path and callback stay empty here: the original request travels inside the record, and a set
  // resourceInfo is all the worker looks at.
  auto secondPhase = std::make_unique<PreloadInfo>();
  secondPhase->resourceInfo = std::move(record);
  asyncPreload(std::move(secondPhase));
}

void QVLayerJsonPreload::deliver(std::unique_ptr<PreloadJsonResourceInfo> record) {
  const PreloadInfo& request = record->request;
  // The record is owned by this call, so the path reference passed on is valid only until the
  // callback returns.
  if (request.callback) request.callback(request.path, request.userData);
}

// --- Worker thread ---

void QVLayerJsonPreload::workerLoop() {
  for (;;) {
    std::unique_ptr<PreloadInfo> request = takeRequest();
    if (request->resourceInfo) {
      std::unique_ptr<PreloadJsonResourceInfo> record = std::move(request->resourceInfo);
      loadSkeletons(*record);
      publish(std::move(record));
    } else {
      publish(parseRequest(std::move(*request)));
    }
  }
}

std::unique_ptr<PreloadInfo> QVLayerJsonPreload::takeRequest() {
  std::unique_lock<std::mutex> lock(requestLock_);
  // The condition is tested before sleeping, so a request queued before the worker got here is not
  // missed, and a spurious wake-up goes back to waiting.
  wakeUp_.wait(lock, [this] { return !requests_.empty(); });
  std::unique_ptr<PreloadInfo> request = std::move(requests_.front());
  requests_.pop_front();
  return request;
}

void QVLayerJsonPreload::publish(std::unique_ptr<PreloadJsonResourceInfo> record) {
  // Nobody is notified, because the main thread polls this queue from check.
  std::lock_guard<std::mutex> lock(resultLock_);
  results_.push_back(std::move(record));
}

// In ascending order of the skeleton file; their atlas pages are in the texture cache by now.
void QVLayerJsonPreload::loadSkeletons(PreloadJsonResourceInfo& record) {
  for (const auto& [skeleton, atlas] : record.skeletons)
    QVSkeletonDataCache::getInstance().addSkeletonData(skeleton, atlas);
  // Tells check to deliver the record instead of starting a second texture batch.
  record.done = true;
}

std::unique_ptr<PreloadJsonResourceInfo> QVLayerJsonPreload::parseRequest(PreloadInfo request) {
  auto record = std::make_unique<PreloadJsonResourceInfo>();
  record->request = std::move(request);
  // The parameter has been moved from, so the paths must be read through the record.
  const PreloadInfo& r = record->request;
  if (!r.atlasPath.empty()) {
    scanAtlas(r.atlasPath, *record);
    record->skeletons[r.path] = r.atlasPath;
    return record;
  }
  int length = 0;
  char* text = zf::_Util_readFile(r.path.c_str(), &length);
  // An unreadable file leaves root null, and collectLayout passes it on to the Json accessors. The
  // record is still published, so the request is not lost.
  zf::Json* root = text ? zf::Json_create(text, static_cast<std::size_t>(length)) : nullptr;
  collectLayout(root, QVUtils::getFilePath(r.path), *record);
  zf::Json_dispose(root);
  zf::_free(text);
  return record;
}

void QVLayerJsonPreload::collectLayout(const zf::Json* root, const std::string& folder,
                                       PreloadJsonResourceInfo& info) {
  const zf::Json* lists = zf::Json_getItem(root, "textures");
  const zf::Json* pictures = zf::Json_getItem(root, "texturesPng");
  const int count = zf::Json_getSize(pictures);
  // Sprite frames count as used only when both lists have the same non-zero length: 2 and 2
  // qualify, 2 and 1 do not. The sheets are then loaded whole, and collectNode skips the pictures
  // named by single widgets.
  const bool spriteFrames = count > 0 && count == zf::Json_getSize(lists);
  for (int i = 0; spriteFrames && i < count; ++i) {
    if (const char* picture = zf::Json_getItemAt(pictures, i)->valueString)
      info.addImage(folder + picture);
  }
  collectNode(zf::Json_getItem(root, "widgetTree"), spriteFrames, 0, info);
}

// The loader's own depth limit: what it would not build is not preloaded either.
void QVLayerJsonPreload::collectNode(const zf::Json* node, bool spriteFrames, int depth,
                                     PreloadJsonResourceInfo& info) {
  const zf::Json* options = zf::Json_getItem(node, "options");
  const int kind = QVLayerJson::getJsonNodeType(node);
  if (kind == QVLayerJson::kNodeImageView && !spriteFrames) {
    info.addImage(QVLayerJson::getJsonOptionsPath(options, "fileNameData"));
  } else if (kind == QVLayerJson::kNodeLabelBMFont && !spriteFrames) {
    if (const char* font = QVLayerJson::getJsonOptionsPath(options, "fileNameData"))
      info.addImage(withPngExtension(font));
  } else if (kind == QVLayerJson::kNodeButton && !spriteFrames) {
    for (const char* key : {"normalData", "pressedData", "disabledData"})
      info.addImage(QVLayerJson::getJsonOptionsPath(options, key));
  } else if (kind == QVLayerJson::kNodeSpineView) {
    // The property is a text that holds a JSON object of its own, so it is parsed separately. Both
    // file names are copied into the record before that object is disposed of.
    const char* property = zf::Json_getString(options, "customProperty", nullptr);
    zf::Json* custom = property ? zf::Json_create(property) : nullptr;
    const char* json = zf::Json_getString(custom, "JsonFile", nullptr);
    const char* atlas = zf::Json_getString(custom, "AtlasFile", nullptr);
    if (json && atlas) {
      scanAtlas(atlas, info);
      info.skeletons[json] = atlas;
    }
    zf::Json_dispose(custom);
  }
  // The root has depth 0, so a node at depth 200 is still collected but its children are not.
  if (depth >= QVLayerJson::kMaxNodeDepth) return;
  const zf::Json* children = zf::Json_getItem(node, "children");
  for (const zf::Json* child = children ? children->child : nullptr; child; child = child->next)
    collectNode(child, spriteFrames, depth + 1, info);
}

// A page picture is named by a non-empty line right after an empty one.
void QVLayerJsonPreload::scanAtlas(const std::string& atlasPath, PreloadJsonResourceInfo& info) {
  const std::optional<std::string> text = engine::FileUtils::getInstance()->getFileData(atlasPath);
  if (!text) return;
  const std::string folder = QVUtils::getFilePath(atlasPath);
  std::string_view rest(*text);
  bool previousEmpty = false;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // Without this, a blank line in a file with "\r\n" endings would not count as empty and the
    // page name after it would be missed.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (previousEmpty && !line.empty()) info.addImage(folder + std::string(line));
    previousEmpty = line.empty();
  }
}
