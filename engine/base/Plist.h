#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/PlistValue.h"

namespace engine {

// XML property lists: <plist version="1.0"> holding one <dict> or <array> of <key>, <string>,
// <integer>, <real>, <true/>, <false/>, <dict>, <array>; <date> and <data> read as strings.
// Reads give none (with a log line naming the file and the fault) for a missing, unreadable or
// malformed file, so callers can tell a failure from an empty list.
class Plist {
 public:
  static std::optional<PlistValue> parse(std::string_view xml, const std::string& origin = "text");
  static std::optional<PlistValue> readFile(const std::string& name);  // name as for FileUtils

  // The same, for callers that expect a dictionary or an array at the root.
  static std::optional<PlistDictionary> parseDictionary(std::string_view xml,
                                                        const std::string& origin = "text");
  static std::optional<PlistDictionary> readDictionary(const std::string& name);
  static std::optional<PlistArray> readArray(const std::string& name);

  static std::string toXml(const PlistValue& root);
  // Written with FileUtils::writeFileAtomically: the old file stays whole on failure.
  static bool writeFile(const std::string& path, const PlistValue& root);

  static constexpr int kMaximumDepth = 128;  // nesting beyond this is rejected as malformed
};

}  // namespace engine
