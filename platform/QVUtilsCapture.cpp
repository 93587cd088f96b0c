// Screen capture: the held screenshot, or a file standing for it, and saving it.

#include "platform/QVUtils.h"

#include <string_view>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/View.h"

namespace {
// The pixels of the held screenshot, rows top-down; empty unless s_screenShotHeld.
engine::Image& heldScreenShot() {
  // Built on the first call and kept for the whole run; callers assign through the reference to
  // replace the pixels.
  static engine::Image image;
  return image;
}
}  // namespace

namespace {

// What a capture changes on the node, put back afterwards.
struct NodePlacement {
  // Copies the values, so it must be built before placeForCapture moves the node, and restore must
  // be given the same node.
  explicit NodePlacement(const engine::Node* node)
      : scaleX(node->getScaleX()), scaleY(node->getScaleY()), position(node->getPosition()),
        anchor(node->getAnchorPoint()) {}
  void restore(engine::Node* node) const {
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
  }
  float scaleX, scaleY;
  engine::Vec2 position, anchor;
};

// Moves (and with device scaling, scales) the node so that rect lands on the image; answers the
// image size.
engine::Size placeForCapture(engine::Node* node, const engine::Rect& rect, bool scaleToDevice) {
  if (!scaleToDevice) {
    // Shifting by the negative origin brings the corner of rect to (0,0): with rect at (100,50), a
    // node at (0,0) goes to (-100,-50). Scale and anchor stay as they are.
    node->setPosition(node->getPosition() - rect.origin);
    return rect.size;
  }
  const engine::View& view = *engine::Director::getInstance()->getView();
  float fx = view.getScaleX(), fy = view.getScaleY();  // device pixels per design unit
  node->setScaleX(node->getScaleX() * fx);
  node->setScaleY(node->getScaleY() * fy);
  // With the anchor at the node's corner, the position below places that corner whatever the
  // scale. For a node at (0,0), factors of 2 and a 300 x 200 rect at (100,50), the node moves to
  // (-200,-100) and the image is 600 x 400.
  node->setAnchorPoint(engine::Vec2{0, 0});
  node->setPosition(node->getPosition() - engine::Vec2{rect.origin.x * fx, rect.origin.y * fy});
  return engine::Size(rect.size.width * fx, rect.size.height * fy);
}

}  // namespace

engine::RefPtr<engine::RenderTexture> QVUtils::renderCapture(engine::Node* node, engine::Size size) {
  // The casts drop fractions, so a width of 300.7 gives 300 pixels.
  engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(
      static_cast<int>(size.width), static_cast<int>(size.height));
  if (!target) return target;  // logged by the render texture
  target->beginWithClear(0, 0, 0, 0);
  // Set only around the draw, because clipping layers read it through isCaptureScreen while they
  // render.
  s_isCaptureScreen = true;
  target->drawNode(node);
  s_isCaptureScreen = false;
  target->end();
  return target;
}

engine::Texture2D* QVUtils::captureScreen(engine::Node* node, engine::Rect rect,
                                          bool scaleToDevice) {
  engine::Director* director = engine::Director::getInstance();
  // Only the width is tested; a rect of width 0 is replaced as a whole, its origin and height
  // included.
  if (rect.size.width == 0) rect = {director->getVisibleOrigin(), director->getVisibleSize()};
  NodePlacement placement(node);
  engine::Size size = placeForCapture(node, rect, scaleToDevice);
  engine::RefPtr<engine::RenderTexture> target = renderCapture(node, size);
  // Comes before the null check, so the node gets its placement back when rendering failed too.
  placement.restore(node);
  if (!target) return nullptr;
  // Runs only once the rendering has succeeded, so a failed one leaves the earlier screenshot in
  // place. It must come before the new image is stored, since it empties the held image and
  // removes the texture under the same key.
  releaseLastScreenShot();
  heldScreenShot() = target->newImage();
  engine::Texture2D* texture =
      engine::TextureCache::instance().addUIImage(heldScreenShot(), kScreenShotKey);
  // Without a texture the capture does not count as held, and the getter and the save methods then
  // find no screenshot.
  s_screenShotHeld = texture != nullptr;
  return texture;
}

engine::Texture2D* QVUtils::captureScreenFromFile(const std::string& path) {
  // Releasing first keeps the two kinds apart: either the held flag is set or a file name is, not
  // both.
  releaseLastScreenShot();
  s_screenShotFile = path;
  return engine::TextureCache::instance().addImage(path);
}

engine::Texture2D* QVUtils::getLastScreenShotTexture() {
  engine::TextureCache& cache = engine::TextureCache::instance();
  if (s_screenShotHeld) return cache.textureForKey(kScreenShotKey);
  if (!s_screenShotFile.empty()) return cache.addImage(s_screenShotFile);
  return nullptr;
}

void QVUtils::releaseLastScreenShot() {
  engine::TextureCache& cache = engine::TextureCache::instance();
  if (s_screenShotHeld) cache.removeTextureForKey(kScreenShotKey);
  s_screenShotHeld = false;
  heldScreenShot() = engine::Image();
  // The file name is the cache key here, so the texture is removed before the name is cleared.
  // With nothing held and no file, the call leaves the cache alone.
  if (!s_screenShotFile.empty()) cache.removeTextureForKey(s_screenShotFile);
  s_screenShotFile.clear();
}

bool QVUtils::copyFile(const std::string& from, const std::string& to) {
  std::optional<std::vector<unsigned char>> bytes = engine::FileUtils::getInstance()->getFileBytes(from);
  if (!bytes) return false;
  // The view carries the length, so zero bytes inside the file do not end the copy early.
  std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return engine::FileUtils::getInstance()->writeFileAtomically(to, view);
}

std::string QVUtils::saveLastScreenShot(bool asJpeg) {
  std::string target = getTemporaryFolderPath() + "screenshot" + (asJpeg ? ".jpg" : ".png");
  return saveLastScreenShotTo(target, asJpeg) ? target : "";
}

bool QVUtils::saveLastScreenShotTo(const std::string& target, bool asJpeg) {
  bool saved = false;
  if (s_screenShotHeld) {
    // asJpeg is not passed on; the target name is all that saveToFile gets.
    saved = heldScreenShot().saveToFile(target);
  } else if (!s_screenShotFile.empty()) {
    engine::Image image;
    // A PNG wanted as JPEG is decoded and written anew. In the other cases the file's bytes are
    // copied unchanged.
    if (asJpeg && endWith(s_screenShotFile, ".png")) {
      saved = image.initWithFile(s_screenShotFile) && image.saveToFile(target);
    } else {
      saved = copyFile(s_screenShotFile, target);
    }
  } else {
    // No screenshot at all returns here, without the warning that a failed write logs.
    return false;
  }
  if (!saved) MB_LOGW(kLogTag, "%s: %s", "saveLastScreenShot", target.c_str());
  return saved;
}
