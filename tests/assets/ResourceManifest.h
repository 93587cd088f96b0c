/*
 * Declares the expanded form of the asset manifest that the tests compare with the resource tree.
 * load fills the maps, and the accessors hand out read-only references to them, so these are valid
 * only as long as the manifest object. Patterns are resolved during loading, so callers see
 * finished paths and names.
 */
#pragma once

#include <json/json.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace assets_test {

// A node the code looks up in a layout: its kind and, when the code relies on them, parent and tag.
struct ManifestNode {
  std::string kind;
  std::string parent;
  // Left at -1 when the manifest gives no tag; an empty parent likewise means that none is
  // required.
  int tag = -1;
  bool optional = false;
};

struct ManifestSkeleton {
  // Derived from the skeleton's own path, not read from the manifest.
  std::string atlas;
  std::map<std::string, std::vector<std::string>> names;  // "bones", "slots", ... -> names
};

// assets/manifest.json with its patterns expanded (docs/formats/manifest.md).
class ResourceManifest {
 public:
  bool load(const std::string& path);
  // Needs the sets from load for patterns with "{$name}"; a pattern without braces comes back as
  // its single result.
  std::vector<std::string> expand(const std::string& pattern) const;

  std::set<std::string> allFiles() const;
  const std::map<std::string, std::map<std::string, ManifestNode>>& layouts() const { return layouts_; }
  const std::map<std::string, std::map<std::string, int>>& plistLayouts() const { return plistLayouts_; }
  const std::map<std::string, ManifestSkeleton>& skeletons() const { return skeletons_; }
  const std::map<std::string, std::string>& sounds() const { return sounds_; }

 private:
  std::vector<std::string> expandGroups(const std::string& text) const;
  std::vector<std::string> paired(const Json::Value& value, size_t count) const;
  void readGroup(const Json::Value& group);
  void readLayout(const std::string& path, const Json::Value& wanted);
  void readSkeleton(const std::string& path, const Json::Value& wanted);

  std::map<std::string, std::vector<std::string>> sets_;
  std::set<std::string> files_;
  std::map<std::string, std::map<std::string, ManifestNode>> layouts_;
  std::map<std::string, std::map<std::string, int>> plistLayouts_;
  std::map<std::string, ManifestSkeleton> skeletons_;
  std::map<std::string, std::string> sounds_;
};

}  // namespace assets_test
