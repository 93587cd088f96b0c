// Checks the generated resource tree against assets/manifest.json: every file the game loads exists,
// every layout has the nodes the code looks up, every skeleton the bones, slots, skins and animations.
#include <gtest/gtest.h>
#include <json/json.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/ResourceManifest.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

const std::string kTree = MIBBO_TEST_RESOURCES;

bool exists(const std::string& relative) { return fs::is_regular_file(fs::path(kTree) / relative); }

// Returns false both for a file that cannot be opened and for text that does not parse; the
// parser's message is dropped, so callers add the path to the failure.
bool readJson(const std::string& relative, Json::Value& out) {
  std::ifstream in(fs::path(kTree) / relative);
  Json::CharReaderBuilder builder;
  std::string errors;
  return in && Json::parseFromStream(builder, in, &out, &errors);
}

// Keeps the trailing slash so that a file name can be appended directly: "a/b/c.atlas" gives
// "a/b/", and a path without a slash gives "".
std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

class ManifestTest : public testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a half-read
  // manifest.
  void SetUp() override { ASSERT_TRUE(manifest.load(std::string(MIBBO_SOURCE_DIR) + "/assets/manifest.json")); }
  ResourceManifest manifest;
};

TEST_F(ManifestTest, PatternsExpandInOrder) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"plate{01..03}", {"plate01", "plate02", "plate03"}},
      {"star{9..11}", {"star9", "star10", "star11"}},
      {"lv1{,_}.png", {"lv1.png", "lv1_.png"}},
      {"{a,b}{1..2}", {"a1", "a2", "b1", "b2"}},
      {"game/skeleton/{$patients}Ill/{$patients}Ill.json", {}},
  };
  for (const auto& [pattern, expected] : cases) {
    const auto got = manifest.expand(pattern);
    // An empty expected list marks the pattern that uses a set. Its size is compared with the
    // seven patients: binding the two places separately would give 7 x 7 = 49 paths.
    if (expected.empty()) {
      ASSERT_EQ(got.size(), 7u) << pattern;
      EXPECT_EQ(got.front(), "game/skeleton/vampireIll/vampireIll.json") << "one set binds both places";
    } else {
      EXPECT_EQ(got, expected) << pattern;
    }
  }
}

TEST_F(ManifestTest, EveryFileExists) {
  for (const auto& file : manifest.allFiles()) EXPECT_TRUE(exists(file)) << file;
}

struct TreeNode {
  std::string kind;
  std::string parent;
  int tag = 0;
};

// Walks the widget tree parent first, filing nodes by name and gathering the pictures they refer
// to. The parent is passed down by name; the root gets "".
void collectNodes(const Json::Value& node, const std::string& parent, std::map<std::string, TreeNode>& out,
                  std::vector<std::string>& pictures) {
  const Json::Value& options = node["options"];
  const std::string name = options["name"].asString();
  // Where a name occurs twice, the node met first in this walk keeps it, so kind, parent and tag
  // are compared with that one. Pictures are still collected from the later node.
  if (!out.count(name)) out[name] = TreeNode{node["classname"].asString(), parent, options["tag"].asInt()};
  for (const char* key : {"fileNameData", "normalData", "pressedData", "disabledData"}) {
    if (options.isMember(key)) pictures.push_back(options[key]["path"].asString());
  }
  for (const auto& child : node["children"]) collectNodes(child, name, out, pictures);
}

TEST_F(ManifestTest, LayoutsHaveTheNodesTheCodeLooksUp) {
  for (const auto& [path, wanted] : manifest.layouts()) {
    Json::Value layout;
    ASSERT_TRUE(readJson(path, layout)) << path;
    std::map<std::string, TreeNode> nodes;
    std::vector<std::string> pictures;
    collectNodes(layout["widgetTree"], "", nodes, pictures);
    EXPECT_EQ(layout["widgetTree"]["classname"].asString(), "Panel") << path;
    for (const auto& [key, node] : wanted) {
      const auto found = nodes.find(key);
      // A missing node is a failure unless the manifest marks it optional. Either way the loop
      // moves on, as there is nothing to compare; an optional node that is present gets the full
      // check.
      if (found == nodes.end()) {
        EXPECT_TRUE(node.optional) << path << ": no node " << key;
        continue;
      }
      EXPECT_EQ(found->second.kind, node.kind) << path << ": " << key;
      if (!node.parent.empty()) {
        EXPECT_EQ(found->second.parent, node.parent) << path << ": " << key;
      }
      // The manifest's default tag of -1 means that the code does not rely on the tag, so it is
      // not compared.
      if (node.tag >= 0) {
        EXPECT_EQ(found->second.tag, node.tag) << path << ": " << key;
      }
    }
    for (const auto& picture : pictures) EXPECT_TRUE(exists(picture)) << path << " names " << picture;
  }
}

// Reads page and region names from the text of an atlas. A line after an empty one names a page,
// another line without a colon names a region, and lines with a colon are attributes. For example
// "", "a.png", "size: 64,64", "head", "  xy: 2,2" gives page a.png and region head.
std::set<std::string> atlasRegions(const std::string& atlasPath, std::vector<std::string>& pages) {
  std::ifstream in(fs::path(kTree) / atlasPath);
  std::set<std::string> regions;
  std::string line;
  bool afterEmpty = false;
  while (std::getline(in, line)) {
    // With CRLF line ends a blank line would otherwise still hold '\r', and the page after it
    // would be taken for a region.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      afterEmpty = true;
      continue;
    }
    if (afterEmpty) pages.push_back(line);
    else if (line.find(':') == std::string::npos) regions.insert(line);
    afterEmpty = false;
  }
  return regions;
}

// Handles both shapes found in skeleton data: an array of objects that carry a "name", and an
// object whose keys are the names. A missing section is null, which has no members and gives an
// empty set.
std::set<std::string> memberNames(const Json::Value& value) {
  std::set<std::string> names;
  if (value.isArray()) {
    for (const auto& item : value) names.insert(item["name"].asString());
  } else {
    for (const auto& name : value.getMemberNames()) names.insert(name);
  }
  return names;
}

// Skins are nested as skin, slot, attachment. The region is the attachment's "path" if it has one,
// otherwise its own name, so several attachments can share one picture.
void expectAttachmentsInAtlas(const std::string& path, const Json::Value& skins, const std::set<std::string>& regions) {
  for (const auto& skin : skins.getMemberNames()) {
    for (const auto& slot : skins[skin].getMemberNames()) {
      for (const auto& name : skins[skin][slot].getMemberNames()) {
        const Json::Value& attachment = skins[skin][slot][name];
        const std::string region = attachment.get("path", name).asString();
        EXPECT_TRUE(regions.count(region)) << path << ": region " << region << " not in its atlas";
      }
    }
  }
}

TEST_F(ManifestTest, SkeletonsHaveTheNamesTheCodeAsksFor) {
  for (const auto& [path, wanted] : manifest.skeletons()) {
    Json::Value data;
    ASSERT_TRUE(readJson(path, data)) << path;
    std::vector<std::string> pages;
    const auto regions = atlasRegions(wanted.atlas, pages);
    ASSERT_FALSE(pages.empty()) << wanted.atlas << " names no page (it must start with an empty line)";
    for (const auto& page : pages) EXPECT_TRUE(exists(folderOf(wanted.atlas) + page)) << wanted.atlas;
    expectAttachmentsInAtlas(path, data["skins"], regions);
    // The kind, such as "bones" or "animations", is also the key of the section in the skeleton
    // file, so one loop covers them all.
    for (const auto& [kind, names] : wanted.names) {
      const auto have = memberNames(data[kind]);
      for (const auto& name : names) EXPECT_TRUE(have.count(name)) << path << ": no " << kind << " " << name;
    }
  }
}

// In a property list each value is the sibling that follows its key. pugixml drops whitespace-only
// text by default, so next_sibling() lands on the value element. A nested dict has no text of its
// own and is stored as "".
std::map<std::string, std::string> plistDictionary(const pugi::xml_node& dict) {
  std::map<std::string, std::string> out;
  for (auto key = dict.child("key"); key; key = key.next_sibling("key")) {
    out[key.text().as_string()] = key.next_sibling().text().as_string();
  }
  return out;
}

// Returns the value node itself, so a nested dict can be searched further. For an absent key the
// node is null, and pugixml lets that be read as empty text or as having no children.
pugi::xml_node plistValue(const pugi::xml_node& dict, const std::string& wanted) {
  for (auto key = dict.child("key"); key; key = key.next_sibling("key")) {
    if (wanted == key.text().as_string()) return key.next_sibling();
  }
  return {};
}

TEST_F(ManifestTest, PropertyListLayoutsHaveTheirChildren) {
  for (const auto& [path, keys] : manifest.plistLayouts()) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((fs::path(kTree) / path).c_str())) << path;
    const auto root = doc.child("plist").child("dict");
    // An absent filename reads as "", which makes exists() test the tree's folder; that is not a
    // regular file, so the check still fails.
    EXPECT_TRUE(exists(plistValue(root, "filename").text().as_string())) << path;
    const auto sub = plistValue(root, "subSprite");
    for (const auto& [key, index] : keys) {
      const auto child = plistDictionary(plistValue(sub, key));
      // Has to stop the test here, since at() below would throw on an empty dictionary.
      ASSERT_FALSE(child.empty()) << path << ": no child " << key;
      EXPECT_EQ(child.at("index"), std::to_string(index)) << path << ": " << key;
      EXPECT_TRUE(exists(child.at("filename"))) << path << ": " << key;
    }
  }
}

TEST_F(ManifestTest, ParticleTexturesSitNextToTheirFiles) {
  for (const auto& file : manifest.allFiles()) {
    // rfind with position 0 can match at the very start only, which makes this a prefix test.
    if (file.rfind("particles/", 0) != 0) continue;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((fs::path(kTree) / file).c_str())) << file;
    const auto values = plistDictionary(doc.child("plist").child("dict"));
    ASSERT_TRUE(values.count("textureFileName")) << file;
    EXPECT_TRUE(exists(folderOf(file) + values.at("textureFileName"))) << file;
    EXPECT_TRUE(values.count("maxParticles") && values.count("emitterType")) << file;
  }
}

TEST_F(ManifestTest, AudioCatalogueMapsEverySoundId) {
  Json::Value catalogue;
  ASSERT_TRUE(readJson("config/config_audio.json", catalogue));
  std::map<std::string, std::string> entries;
  for (const auto& entry : catalogue) entries[entry["ID"].asString()] = entry["audio"].asString();
  for (const auto& [id, file] : manifest.sounds()) {
    // Asserted first, because operator[] on the next line would add an empty entry for an unknown
    // id and report a misleading difference.
    ASSERT_TRUE(entries.count(id)) << id;
    EXPECT_EQ(entries[id], file) << id;
    // The four characters are the dot and three letters: "hall9.mp3" has 9 characters with the dot
    // at 5, and 9 - 5 = 4.
    EXPECT_EQ(file.size() - file.rfind('.'), 4u) << id << ": the code strips a three-letter extension";
  }
}

}  // namespace
}  // namespace assets_test
