/*
 * Holds named textures in one process-wide map and finds the texture of an atlas page.
 * loadPageTexture asks the map first, then the packed pictures, then the texture cache under the
 * page's own path; the first hit wins.
 */
#include "engine/skeleton/TextureRegistry.h"

#include "engine/render/PictureAtlas.h"
#include "engine/render/TextureCache.h"

namespace engine::skeleton {

TextureRegistry& TextureRegistry::instance() {
  static TextureRegistry registry;
  return registry;
}

void TextureRegistry::add(const std::string& name, Texture2D* texture) {
  // Null unregisters the name, so add never stores a null texture.
  if (!texture) {
    remove(name);
    return;
  }
  textures_[name] = texture;
}

Texture2D* TextureRegistry::get(const std::string& name) const {
  const auto found = textures_.find(name);
  return found == textures_.end() ? nullptr : found->second.get();
}

void TextureRegistry::remove(const std::string& name) { textures_.erase(name); }

namespace {

// A page packed into a shared picture: its place there, and the shared picture's size.
Texture2D* loadPackedPage(AtlasPage& page) {
  const PictureAtlas::Place* place = PictureAtlas::instance().find(page.path);
  Texture2D* texture = place ? TextureCache::instance().addImage(place->page) : nullptr;
  // Leaves before the page is written, so the lookup by path that follows finds it unchanged.
  if (!texture) return nullptr;
  page.originX = static_cast<int>(place->frame.rect.origin.x);
  page.originY = static_cast<int>(place->frame.rect.origin.y);
  // Replaces even a size the atlas gave, since the texture is the shared picture, not the page
  // alone.
  page.width = texture->pixelsWide();
  page.height = texture->pixelsHigh();
  return texture;
}

}  // namespace

bool loadPageTexture(AtlasPage& page) {
  Texture2D* texture = TextureRegistry::instance().get(page.path);
  if (!texture) texture = loadPackedPage(page);
  if (!texture) texture = TextureCache::instance().addImage(page.path);
  if (!texture) return false;
  // Both filters must be Nearest; Nearest with Linear gives Linear.
  const bool nearest = page.minFilter == "Nearest" && page.magFilter == "Nearest";
  texture->setFilter(nearest ? Texture2D::Filter::Nearest : Texture2D::Filter::Linear);
  if (page.width <= 0 || page.height <= 0) {
    page.width = texture->pixelsWide();
    page.height = texture->pixelsHigh();
  }
  page.texture = texture;
  return true;
}

}  // namespace engine::skeleton
