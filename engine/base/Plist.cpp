/*
 * Reads XML property lists into PlistValue trees and writes such trees back as XML. For reading,
 * pugixml builds a DOM and a Reader walks it recursively, from root through value to the container
 * and leaf methods. An empty optional at one level ends the whole walk, so callers get a complete
 * tree or none. The Reader only records the fault, and parse logs it. For writing, toXml grows a
 * single string through appendValue, which recurses for the items of a container.
 */
#include "engine/base/Plist.h"

#include <pugixml.hpp>

#include <cstring>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "Plist";
// The extra flag keeps blank text that is an element's sole content, so <string> </string> reads
// as one space instead of an empty string.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

bool isText(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// strspn gives the length of the leading blanks; the text is blank if that reaches the terminator,
// as it does at once for empty text.
bool isBlank(const char* text) { return text[std::strspn(text, " \t\r\n")] == '\0'; }

// Converts the DOM of one property list; the first fault found is kept in `error`.
class Reader {
 public:
  explicit Reader(const char* named) : origin(named) {}
  std::optional<PlistValue> root(const pugi::xml_document& document);
  // Borrowed, not copied: the string must outlive the Reader.
  const char* origin;  // the file or text named in the messages
  LogMessage error;

 private:
  std::optional<PlistValue> value(const pugi::xml_node& node, int depth);
  std::optional<PlistValue> dictionary(const pugi::xml_node& node, int depth);
  std::optional<PlistValue> array(const pugi::xml_node& node, int depth);
  std::optional<PlistValue> number(const pugi::xml_node& node);
  std::optional<std::string> text(const pugi::xml_node& node);
  std::optional<std::vector<pugi::xml_node>> elements(const pugi::xml_node& node);
  // nullopt_t converts to each optional type used here, so the methods can all end with "return
  // fail(...)". Later calls leave the first message in place.
  std::nullopt_t fail(LogMessage message) {
    if (error.id == LogId::None) error = std::move(message);
    return std::nullopt;
  }
};

std::optional<PlistValue> Reader::root(const pugi::xml_document& document) {
  pugi::xml_node top = document.document_element();
  // The <plist> wrapper is optional: a document whose top element is a <dict>, say, is read as
  // that value.
  if (std::strcmp(top.name(), "plist") != 0) return value(top, 0);
  auto children = elements(top);
  if (!children) return std::nullopt;
  // Blank text is already skipped, so this counts real elements; an empty <plist> fails just as
  // one with two values does.
  if (children->size() != 1) return fail(MB_MESSAGE(PlistNotOneValue, origin));
  return value(children->front(), 0);
}

std::optional<PlistValue> Reader::value(const pugi::xml_node& node, int depth) {
  // Bounds the recursion, and so the stack used by deeply nested input. The root is at depth 0, so
  // a container at depth 128 is still read but its children, at 129, are refused.
  if (depth > Plist::kMaximumDepth) return fail(MB_MESSAGE(PlistTooDeep, origin));
  std::string_view name = node.name();
  if (name == "dict") return dictionary(node, depth);
  if (name == "array") return array(node, depth);
  if (name == "integer" || name == "real") return number(node);
  if (name == "true" || name == "false") {
    // <true></true> passes like <true/>, but <true> </true> fails, because kParseOptions keeps
    // that lone blank as a child.
    if (node.first_child()) return fail(MB_MESSAGE(PlistNotEmpty, origin, node.name()));
    return PlistValue(name == "true");
  }
  if (name == "string" || name == "date" || name == "data") {
    auto content = text(node);
    if (!content) return std::nullopt;
    return PlistValue(std::move(*content));
  }
  return fail(MB_MESSAGE(PlistUnknownElement, origin, node.name()));
}

std::optional<PlistValue> Reader::dictionary(const pugi::xml_node& node, int depth) {
  auto children = elements(node);
  if (!children) return std::nullopt;
  // Keys and values alternate, so the count must be even; this also keeps the i + 1 below within
  // range.
  if (children->size() % 2 != 0) return fail(MB_MESSAGE(PlistKeyWithoutValue, origin));
  PlistDictionary result;
  for (std::size_t i = 0; i < children->size(); i += 2) {
    if (std::strcmp((*children)[i].name(), "key") != 0)
      return fail(MB_MESSAGE(PlistExpectsKey, origin, (*children)[i].name()));
    auto key = text((*children)[i]);
    // The value is read only if its key was, and one level deeper, which is what makes the depth
    // limit work.
    auto item = key ? value((*children)[i + 1], depth + 1) : std::nullopt;
    if (!item) return std::nullopt;
    // A duplicate is a warning, not a fault: the first value stays and reading goes on. The key is
    // passed as a copy because the message still needs it.
    if (!result.insertIfAbsent(*key, std::move(*item)))
      MB_WARN(kTag, PlistDuplicateKey, key->c_str());
  }
  return PlistValue(std::move(result));
}

std::optional<PlistValue> Reader::array(const pugi::xml_node& node, int depth) {
  auto children = elements(node);
  if (!children) return std::nullopt;
  PlistArray result;
  for (const auto& child : *children) {
    auto item = value(child, depth + 1);
    if (!item) return std::nullopt;
    result.push_back(std::move(*item));
  }
  return PlistValue(std::move(result));
}

// The element's name picks the syntax, and only "integer" and "real" are sent here by value. Text
// that does not parse falls out of both branches to the failure at the end.
std::optional<PlistValue> Reader::number(const pugi::xml_node& node) {
  auto content = text(node);
  if (!content) return std::nullopt;
  if (std::strcmp(node.name(), "integer") == 0) {
    if (auto integer = PlistValue::parseInteger(*content)) return PlistValue(*integer);
  } else if (auto real = PlistValue::parseReal(*content)) {
    return PlistValue(*real);
  }
  return fail(MB_MESSAGE(PlistBadNumber, origin, node.name(), content->c_str()));
}

// The character data of a leaf element; comments are skipped, child elements are a fault.
std::optional<std::string> Reader::text(const pugi::xml_node& node) {
  std::string content;
  for (const auto& child : node.children()) {
    if (child.type() == pugi::node_element)
      return fail(MB_MESSAGE(PlistElementInText, origin, node.name(), child.name()));
    // Pieces are joined, since CDATA sections split the text into several nodes: a<![CDATA[b]]>c
    // gives "abc".
    if (isText(child)) content += child.value();
  }
  // An element without children gives an empty string, which is a valid result and differs from
  // none.
  return content;
}

// The child elements of a container; blank text and comments between them are skipped.
std::optional<std::vector<pugi::xml_node>> Reader::elements(const pugi::xml_node& node) {
  std::vector<pugi::xml_node> children;
  for (const auto& child : node.children()) {
    // An xml_node is a light handle into the document, so the list is cheap to copy but valid only
    // while the document lives.
    if (child.type() == pugi::node_element) children.push_back(child);
    else if (isText(child) && !isBlank(child.value()))
      return fail(MB_MESSAGE(PlistStrayText, origin, child.value(), node.name()));
  }
  return children;
}

// Character data escaped so that it reads back byte for byte: markup characters as entities and
// control characters (which XML readers would otherwise normalise, like "\r") as references.
void appendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    // Unsigned, because bytes of multibyte UTF-8 characters are negative where char is signed and
    // would pass for control characters in the test below.
    auto byte = static_cast<unsigned char>(c);
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (byte < 0x20 && c != '\t' && c != '\n') out += "&#" + std::to_string(byte) + ";";
    else out += c;
  }
}

// Tags and text share one line, because a line break or indent inside the element would be read
// back as part of its text.
void appendElement(std::string& out, int depth, const char* name, std::string_view text) {
  out.append(depth, '\t').append("<").append(name).append(">");
  appendEscaped(out, text);
  out.append("</").append(name).append(">\n");
}

void appendValue(std::string& out, int depth, const PlistValue& value);

// Writes the tags and leaves the items, with their own indentation, to appendItem. An empty
// container becomes a single tag such as <dict/>, which reads back as empty.
template <typename Items, typename AppendItem>
void appendContainer(std::string& out, int depth, const char* name, const Items& items,
                     AppendItem appendItem) {
  out.append(depth, '\t').append("<").append(name);
  if (items.empty()) {
    out += "/>\n";
    return;
  }
  out += ">\n";
  for (const auto& item : items) appendItem(item);
  out.append(depth, '\t').append("</").append(name).append(">\n");
}

void appendValue(std::string& out, int depth, const PlistValue& value) {
  using Type = PlistValue::Type;
  switch (value.type()) {
    case Type::String: return appendElement(out, depth, "string", value.asString());
    case Type::Integer: return appendElement(out, depth, "integer", value.asString());
    case Type::Real: return appendElement(out, depth, "real", value.asString());
    case Type::Boolean: out.append(depth, '\t').append(value.asBool() ? "<true/>\n" : "<false/>\n"); return;
    case Type::Dictionary:
      // Each entry gives a <key> and then its value at the same depth, the alternation that
      // Reader::dictionary expects. Entries keep their insertion order.
      return appendContainer(out, depth, "dict", *value.asDictionary(), [&](const auto& entry) {
        appendElement(out, depth + 1, "key", entry.first);
        appendValue(out, depth + 1, entry.second);
      });
    case Type::Array:
      return appendContainer(out, depth, "array", *value.asArray(),
                             [&](const auto& item) { appendValue(out, depth + 1, item); });
  }
}

std::optional<PlistDictionary> dictionaryRoot(std::optional<PlistValue> root,
                                              const std::string& origin) {
  if (root && root->isDictionary()) return std::move(*root->asDictionary());
  // Logged only when a value of another kind was read; for an empty root the failed read has
  // already logged its own line.
  if (root) MB_ERROR(kTag, PlistRootNotDictionary, origin.c_str());
  return std::nullopt;
}

}  // namespace

std::optional<PlistValue> Plist::parse(std::string_view xml, const std::string& origin) {
  pugi::xml_document document;
  // load_buffer parses a private copy, so the DOM does not point into the caller's text.
  pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), kParseOptions);
  if (!parsed) {
    MB_ERROR(kTag, PlistMalformedXml, origin.c_str(), parsed.offset, parsed.description());
    return std::nullopt;
  }
  Reader reader{origin.c_str()};
  auto root = reader.root(document);
  // Each failing path in the Reader goes through fail, so id and text are set here. The text is
  // already formatted; write takes it as it is, so a % from the input is not read as a format.
  if (!root) Log::write(LogPriority::Error, reader.error.id, kTag, reader.error.text);
  return root;
}

std::optional<PlistValue> Plist::readFile(const std::string& name) {
  auto text = FileUtils::getInstance()->getFileData(name);
  if (!text) {
    MB_ERROR(kTag, PlistUnreadable, name.c_str());
    return std::nullopt;
  }
  return parse(*text, name);
}

std::optional<PlistDictionary> Plist::parseDictionary(std::string_view xml,
                                                      const std::string& origin) {
  return dictionaryRoot(parse(xml, origin), origin);
}

std::optional<PlistDictionary> Plist::readDictionary(const std::string& name) {
  return dictionaryRoot(readFile(name), name);
}

std::optional<PlistArray> Plist::readArray(const std::string& name) {
  auto root = readFile(name);
  if (root && root->isArray()) return std::move(*root->asArray());
  if (root) MB_ERROR(kTag, PlistRootNotArray, name.c_str());
  return std::nullopt;
}

std::string Plist::toXml(const PlistValue& root) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n";
  // Depth 0 puts the root flush with the <plist> tag, without a tab.
  appendValue(out, 0, root);
  return out + "</plist>\n";
}

bool Plist::writeFile(const std::string& path, const PlistValue& root) {
  return FileUtils::getInstance()->writeFileAtomically(path, toXml(root));
}

}  // namespace engine
