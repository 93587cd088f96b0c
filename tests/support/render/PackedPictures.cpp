/*
 * Writes a small tree of packed pictures to disk: a page image, a property list describing the
 * frames on it, and an index that names the list. The ready-made variant passes its own page and
 * frames to the general writer, so both share one file layout.
 */
#include "support/render/PackedPictures.h"

#include <filesystem>
#include <fstream>

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/render/PictureAtlas.h"

namespace mibbo::testing {
namespace {

constexpr engine::Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// Each visible frame lies wholly inside one colour: red covers columns 1 to 10 and blue columns 17
// to 28, with the colours meeting at column 16. The clear picture has a frame of no size but keeps
// its 4 x 4 source size.
constexpr const char* kFrames = R"(
    <key>pics/red.png</key><dict><key>frame</key><string>{{1,1},{10,8}}</string>
      <key>offset</key><string>{0,0}</string><key>rotated</key><false/>
      <key>sourceSize</key><string>{10,8}</string></dict>
    <key>pics/blue.png</key><dict><key>frame</key><string>{{17,1},{12,12}}</string>
      <key>offset</key><string>{0,0}</string><key>rotated</key><false/>
      <key>sourceSize</key><string>{12,12}</string></dict>
    <key>pics/clear.png</key><dict><key>frame</key><string>{{1,12},{0,0}}</string>
      <key>offset</key><string>{0,0}</string><key>rotated</key><false/>
      <key>sourceSize</key><string>{4,4}</string></dict>)";

// The page path here must match the list's name in writeSharedPage.
constexpr const char* kIndex = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>pages</key><array><string>atlas/page-1.plist</string></array></dict></plist>)";

engine::Image page() {
  engine::Image image(32, 16, {}, false);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) image.setPixel(x, y, x < 16 ? kRed : kBlue);
  return image;
}

}  // namespace

void writeSharedPage(const TempFolder& folder, const engine::Image& picture, const std::string& frames) {
  // File streams do not create folders, so this has to come before the list is written.
  std::filesystem::create_directories(folder.file("atlas"));
  picture.saveToFile(folder.file("atlas/page-1.png"));
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before a test reads it.
  std::ofstream(folder.file("atlas/page-1.plist"))
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n  <key>frames</key><dict>"
      << frames
      << "\n  </dict>\n  <key>metadata</key><dict><key>format</key><integer>2</integer>\n"
         "    <key>textureFileName</key><string>page-1.png</string></dict>\n</dict></plist>";
  std::ofstream(folder.file(engine::PictureAtlas::kIndexFile)) << kIndex;
}

void writePackedPictures(const TempFolder& folder) { writeSharedPage(folder, page(), kFrames); }

}  // namespace mibbo::testing
