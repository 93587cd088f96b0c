/*
 * Reads the manifest and turns its patterns into plain paths, ids and node names. load parses the
 * JSON, stores the named word sets, then passes sounds and groups through expand, which binds the
 * sets and multiplies out the brace groups. paired lines up the values of a pattern with its
 * expanded keys. The results gather in the member maps, from which allFiles builds one sorted set
 * of paths.
 */
#include "assets/ResourceManifest.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace assets_test {
namespace {

// Gives the choices inside one pair of braces. A range includes both ends and pads to the width of
// its first number: "01..03" gives 01, 02, 03, while "9..11" gives 9, 10, 11. A range that runs
// downwards gives no choices, so its whole pattern expands to nothing.
std::vector<std::string> alternatives(const std::string& body) {
  static const std::regex range(R"((\d+)\.\.(\d+))");
  std::smatch m;
  std::vector<std::string> out;
  if (std::regex_match(body, m, range)) {
    const size_t width = m[1].str().size();
    for (int n = std::stoi(m[1].str()); n <= std::stoi(m[2].str()); ++n) {
      std::string digits = std::to_string(n);
      out.push_back(std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits);
    }
    return out;
  }
  std::stringstream in(body);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(item);
  // getline reports no item after a final comma, so the empty last choice of "a," is added by
  // hand. An empty body likewise counts as one empty choice.
  if (!body.empty() && body.back() == ',') out.push_back("");
  if (body.empty()) out.push_back("");
  return out;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text
// cannot loop for ever.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Lists a repeated set once, in order of first appearance. That lets expand put the same word in
// all its places.
std::vector<std::string> setNames(const std::string& text) {
  static const std::regex set(R"(\{\$([A-Za-z0-9_]+)\})");
  std::vector<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), set), end; it != end; ++it) {
    const std::string name = (*it)[1].str();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

}  // namespace

// Returns false if the file cannot be opened or parsed. The sets must be filled before the rest,
// because expand looks them up with at(), which throws for an unknown name; paired throws when
// counts differ.
bool ResourceManifest::load(const std::string& path) {
  std::ifstream in(path);
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::string errors;
  if (!in || !Json::parseFromStream(builder, in, &root, &errors)) return false;
  for (const auto& name : root["sets"].getMemberNames()) {
    for (const auto& word : root["sets"][name]) sets_[name].push_back(word.asString());
  }
  for (const auto& pattern : root["sounds"].getMemberNames()) {
    const auto ids = expand(pattern);
    const auto names = paired(root["sounds"][pattern], ids.size());
    for (size_t i = 0; i < ids.size(); ++i) sounds_[ids[i]] = names[i];
  }
  for (const auto& group : root["groups"]) readGroup(group);
  return true;
}

// Sets are bound before the brace groups are opened, since expandGroups would take "{$name}" for a
// group with the single choice "$name".
std::vector<std::string> ResourceManifest::expand(const std::string& pattern) const {
  std::vector<std::string> bound{pattern};
  for (const auto& name : setNames(pattern)) {
    std::vector<std::string> next;
    for (const auto& text : bound) {
      for (const auto& word : sets_.at(name)) next.push_back(replaceAll(text, "{$" + name + "}", word));
    }
    bound = next;
  }
  std::vector<std::string> out;
  for (const auto& text : bound) {
    const auto expanded = expandGroups(text);
    out.insert(out.end(), expanded.begin(), expanded.end());
  }
  return out;
}

// Opens the leftmost group and recurses on the text after it, so the left group changes slowest:
// "{a,b}{1..2}" has the rests 1 and 2 and gives a1, a2, b1, b2. The first '}' ends a group, so
// groups do not nest.
std::vector<std::string> ResourceManifest::expandGroups(const std::string& text) const {
  const size_t open = text.find('{');
  if (open == std::string::npos) return {text};
  const size_t close = text.find('}', open);
  const std::string head = text.substr(0, open);
  const auto rests = expandGroups(text.substr(close + 1));
  std::vector<std::string> out;
  for (const auto& alternative : alternatives(text.substr(open + 1, close - open - 1))) {
    for (const auto& rest : rests) out.push_back(head + alternative + rest);
  }
  return out;
}

// Returns exactly count values. A single value is repeated for all keys, as when plate{01..03}
// share one kind; otherwise the numbers must agree, or values would slip to the wrong keys. A
// value that is not a string is converted without expansion.
std::vector<std::string> ResourceManifest::paired(const Json::Value& value, size_t count) const {
  std::vector<std::string> values = value.isString() ? expand(value.asString())
                                                     : std::vector<std::string>{value.asString()};
  if (values.size() == 1) return std::vector<std::string>(count, values.front());
  if (values.size() != count) throw std::runtime_error("pattern counts differ: " + value.asString());
  return values;
}

void ResourceManifest::readGroup(const Json::Value& group) {
  for (const auto& pattern : group["files"]) {
    for (const auto& file : expand(pattern.asString())) files_.insert(file);
  }
  for (const auto& pattern : group["layouts"].getMemberNames()) {
    for (const auto& path : expand(pattern)) readLayout(path, group["layouts"][pattern]);
  }
  for (const auto& pattern : group["plistLayouts"].getMemberNames()) {
    // The paths are patterns, but the child names here are taken literally.
    const Json::Value& sub = group["plistLayouts"][pattern]["subSprite"];
    for (const auto& path : expand(pattern)) {
      for (const auto& key : sub.getMemberNames()) plistLayouts_[path][key] = sub[key].asInt();
    }
  }
  for (const auto& pattern : group["skeletons"].getMemberNames()) {
    for (const auto& path : expand(pattern)) readSkeleton(path, group["skeletons"][pattern]);
  }
}

void ResourceManifest::readLayout(const std::string& path, const Json::Value& wanted) {
  auto& nodes = layouts_[path];
  for (const auto& keyPattern : wanted.getMemberNames()) {
    const Json::Value& value = wanted[keyPattern];
    const auto keys = expand(keyPattern);
    // A plain string is short for an object with only a kind. The empty object then lets parent,
    // tag and optional fall back to their defaults.
    const Json::Value object = value.isString() ? Json::Value(Json::objectValue) : value;
    const auto kinds = paired(value.isString() ? value : object["kind"], keys.size());
    const auto parents = paired(object.get("parent", ""), keys.size());
    // Tags stay text until the stoi below, so a tag pattern such as "{1..3}" can number three keys
    // in order.
    const auto tags = paired(object.get("tag", "-1"), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      nodes[keys[i]] = ManifestNode{kinds[i], parents[i], std::stoi(tags[i]), object.get("optional", false).asBool()};
    }
  }
}

void ResourceManifest::readSkeleton(const std::string& path, const Json::Value& wanted) {
  auto& skeleton = skeletons_[path];
  // The 5 is the length of ".json": "game/a.json" becomes "game/a.atlas".
  skeleton.atlas = path.substr(0, path.size() - 5) + ".atlas";
  for (const char* kind : {"bones", "slots", "skins", "animations", "events"}) {
    auto& names = skeleton.names[kind];
    for (const auto& pattern : wanted[kind]) {
      for (const auto& name : expand(pattern.asString())) {
        // Overlapping patterns may yield a name twice; the search keeps one copy and the
        // manifest's order.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      }
    }
  }
}

std::set<std::string> ResourceManifest::allFiles() const {
  std::set<std::string> all = files_;
  for (const auto& [path, nodes] : layouts_) all.insert(path);
  for (const auto& [path, keys] : plistLayouts_) all.insert(path);
  for (const auto& [path, skeleton] : skeletons_) {
    all.insert(path);
    all.insert(skeleton.atlas);
  }
  // Sounds are listed by bare file name, so the folder is added here.
  for (const auto& [id, file] : sounds_) all.insert("sound/" + file);
  return all;
}

}  // namespace assets_test
