#pragma once

#include <string>

#include "engine/render/Image.h"
#include "support/render/HeadlessGL.h"

namespace mibbo::testing {

// Writes a resource tree into the folder with one shared page, "atlas/page-1.png" of 32 x 16
// pixels (red left half, blue right half), named by the atlas index: "pics/red.png" (10 x 8) at
// (1, 1) on red pixels, "pics/blue.png" (12 x 12) at (17, 1) on blue ones, and "pics/clear.png",
// a 4 x 4 picture with nothing to show. The pictures themselves are not written.
void writePackedPictures(const TempFolder& folder);

// Writes a resource tree into the folder with one shared page, "atlas/page-1.png" showing the
// picture, whose atlas (format 2) lists the given frame entries (`<key>` and `<dict>` pairs).
void writeSharedPage(const TempFolder& folder, const engine::Image& picture, const std::string& frames);

}  // namespace mibbo::testing
