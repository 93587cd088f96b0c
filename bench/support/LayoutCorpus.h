/*
 * Generates JSON text from a small random generator, writing straight into one growing string
 * instead of building a tree first. The low-level writers handle brackets, commas and indentation,
 * and the methods above them emit a fixed member order whose values and branching come from the
 * generator. Shape and content therefore depend on the order in which random numbers are drawn,
 * and one extra draw changes everything after it. The length of the string so far is what stops
 * the widget tree and the timeline from growing.
 */
#pragma once

// Layout-like JSON texts of our own making, shaped like the UI editor's exports: a "widgetTree" of
// nested node objects ("classname", "options", "children"), texture lists and an "animation"
// section of key frames. Deterministic for a given size and seed. Shared by the reader's benchmark
// and its tests.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace mibbo_corpus {

struct CorpusFile {
  std::string name;
  std::string text;
};

class LayoutWriter {
 public:
  // Xorshift never leaves a state of zero, and the + 1 keeps seed 0 from starting there.
  LayoutWriter(std::uint32_t seed, bool pretty) : state_(seed * 2654435761u + 1), pretty_(pretty) {}

  // The result is never shorter than targetBytes, since the growing loops stop only once the whole
  // text has reached it. It runs over by whatever node or action was in progress plus the closing
  // members. Use one writer per text: the random state and nodeCount_ are not reset.
  std::string layout(std::size_t targetBytes) {
    begin('{');
    member("classname");
    raw("null");
    member("name");
    raw("null");
    texturesMember();
    member("version");
    string("1.6.0.0");
    member("designWidth");
    number(1024);
    member("designHeight");
    number(768);
    // Small layouts (a prop, a close-up) have no timeline.
    bool animated = targetBytes >= kSmallestAnimatedLayout;
    member("widgetTree");
    // The tree gets two thirds of the budget so that the timeline has room: for 16384 bytes it
    // stops growing after 10922. Both limits count from the start of the text, not from the start
    // of their section.
    widgetTree(animated ? targetBytes * 2 / 3 : targetBytes);
    if (animated) {
      member("animation");
      animation(targetBytes);
    }
    end('}');
    return std::move(out_);
  }

 private:
  static constexpr std::size_t kSmallestAnimatedLayout = 8 * 1024;

  std::uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Gives 0 to n - 1. n must be positive, as zero would divide by zero.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

  void newline() {
    if (!pretty_) return;
    out_ += '\n';
    out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
  }
  // Writes no line break itself. The first member or element does that through separate(), already
  // at the new depth.
  void begin(char bracket) {
    out_ += bracket;
    ++depth_;
    first_ = true;
  }
  void end(char bracket) {
    --depth_;
    newline();
    out_ += bracket;
    // One flag serves all levels because a closed container is itself an entry of its parent, so
    // whatever follows it there needs a comma.
    first_ = false;
  }
  // Must run once before every entry. After begin() the first call writes no comma and clears the
  // flag, so the second call writes one.
  void separate() {
    if (!first_) out_ += ',';
    first_ = false;
    newline();
  }
  void member(const char* key) {
    separate();
    out_ += '"';
    out_ += key;
    out_ += pretty_ ? "\": " : "\":";
  }
  void element() { separate(); }
  void raw(const char* text) { out_ += text; }
  // Adds quotes but escapes nothing, so callers pass text that is already valid inside a JSON
  // string.
  void string(const std::string& text) {
    out_ += '"';
    out_ += text;
    out_ += '"';
  }
  // Whole values come out without a decimal point, so 1024 gives 1024 and 0.5 gives 0.5.
  void number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    out_ += buffer;
  }
  // Values as the editor writes them: integers, one to three decimals, now and then an exponent.
  void coordinate() {
    // Four in ten are integers from -512 to 1535, five in ten lie between -500 and 1499.99 in
    // steps of 0.01, and one in ten has an exponent, such as 3.7E-05. That last form is printed by
    // hand because number() would turn 1.5E-01 into 0.15.
    int kind = below(10);
    if (kind < 4) {
      number(below(2048) - 512);
    } else if (kind < 9) {
      number((below(200000) - 50000) / 100.0);
    } else {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%d.%dE-0%d", 1 + below(9), below(10), 1 + below(6));
      out_ += buffer;
    }
  }
  void boolean(bool value) { raw(value ? "true" : "false"); }

  void texturesMember() {
    member("textures");
    begin('[');
    element();
    string("hall0.plist");
    element();
    string("hall1.plist");
    end(']');
    member("texturesPng");
    begin('[');
    element();
    string("hall0.png");
    element();
    string("hall1.png");
    end(']');
  }

  void widgetTree(std::size_t targetBytes) {
    begin('{');
    member("classname");
    string("Panel");
    member("name");
    raw("null");
    member("children");
    begin('[');
    while (out_.size() < targetBytes) {
      element();
      node(1);
    }
    end(']');
    member("options");
    options("Panel", "root");
    end('}');
  }

  void node(int level) {
    static const char* const kinds[] = {"ImageView", "Button", "Panel", "Label", "ZFSpineView",
                                        "LabelBMFont", "ImageView", "ImageView", "ScrollView"};
    // The bound must equal the length of kinds. ImageView is listed three times to make it three
    // times as likely as the others.
    const char* kind = kinds[below(9)];
    // The number is taken before the children are written, so a parent has a lower one than its
    // descendants. Buttons and other kinds share the counter, which keeps keys unique within a
    // text.
    std::string key = std::string(kind == std::string("Button") ? "btn" : "img") +
                      std::to_string(nodeCount_++);
    begin('{');
    member("classname");
    string(kind);
    member("name");
    raw("null");
    member("children");
    begin('[');
    bool container = std::string(kind) == "Panel" || std::string(kind) == "ScrollView";
    // Containers at levels 1 to 5 get zero to four children. Level 6 gets none, which bounds the
    // recursion.
    int children = container && level < 6 ? below(5) : 0;
    for (int i = 0; i < children; ++i) {
      element();
      node(level + 1);
    }
    end(']');
    member("options");
    options(kind, key);
    end('}');
  }

  void options(const std::string& kind, const std::string& key) {
    begin('{');
    member("__type");
    string(kind + "Surrogate:#EditorCommon.JsonModel.Component.GUI");
    member("classname");
    string(kind);
    member("name");
    string(key);
    placement();
    colours();
    kindOptions(kind);
    end('}');
  }

  void placement() {
    static const char* const floats[] = {"x", "y", "width", "height", "rotation"};
    for (const char* name : floats) {
      member(name);
      coordinate();
    }
    member("ZOrder");
    number(below(20));
    member("tag");
    number(below(100000));
    member("anchorPointX");
    number(below(3) * 0.5);
    member("anchorPointY");
    number(below(3) * 0.5);
    member("scaleX");
    number(1 + below(4) * 0.25);
    member("scaleY");
    number(1);
    member("visible");
    boolean(below(8) != 0);
    member("flipX");
    boolean(false);
    member("flipY");
    boolean(below(4) == 0);
    member("ignoreSize");
    boolean(below(2) == 0);
    member("touchAble");
    boolean(false);
  }

  void colours() {
    static const char* const names[] = {"colorR", "colorG", "colorB", "opacity"};
    for (const char* name : names) {
      member(name);
      number(below(4) == 0 ? below(256) : 255);
    }
  }

  void kindOptions(const std::string& kind) {
    if (kind == "ImageView" || kind == "LabelBMFont") {
      fileData("fileNameData", "game/hall/prop_" + std::to_string(below(400)) + ".png");
    } else if (kind == "Button") {
      fileData("normalData", "button/btn_" + std::to_string(below(50)) + "_normal.png");
      fileData("pressedData", "button/btn_" + std::to_string(below(50)) + "_pressed.png");
      member("text");
      // The doubled backslashes leave JSON escapes in the text for a reader to decode.
      string(below(3) == 0 ? "Caf\\u00e9 \\\"Mibbo\\\"\\n" : "");
      member("fontSize");
      number(20 + below(20));
    } else if (kind == "Label") {
      member("text");
      // Mixes raw UTF-8 bytes with an escaped surrogate pair, two ways of writing non-ASCII
      // characters.
      string(below(2) ? "Hello, Mibbo! \xc3\xa9t\xc3\xa9 \\ud83d\\ude00" : "Tap the plate\\tnext");
      member("fontName");
      string("Arial");
      member("hAlignment");
      number(below(3));
    } else if (kind == "ZFSpineView") {
      member("customProperty");
      // A JSON object stored as a string: its quotes stay escaped here, and it needs a second
      // parse after unescaping.
      string("{\\\"JsonFile\\\":\\\"game/skeleton/mibbo.json\\\",\\\"AtlasFile\\\":"
             "\\\"game/skeleton/mibbo.atlas\\\",\\\"Animation\\\":\\\"aniIdle01\\\"}");
    } else if (kind == "ScrollView") {
      member("direction");
      number(1 + below(2));
      member("editorClipAble");
      boolean(true);
      member("backGroundImageData");
      raw("null");
    } else {
      member("clipAble");
      boolean(below(2) == 0);
    }
  }

  void fileData(const char* key, const std::string& path) {
    member(key);
    begin('{');
    member("path");
    string(path);
    member("plistFile");
    string("");
    member("resourceType");
    number(1);
    end('}');
  }

  void animation(std::size_t targetBytes) {
    begin('{');
    member("classname");
    raw("null");
    member("name");
    string("AnimationManager");
    member("actionlist");
    begin('[');
    // The first action is written even if the widget tree has already used up the whole budget.
    for (int i = 0; i == 0 || out_.size() < targetBytes; ++i) {
      element();
      action(i, targetBytes);
    }
    end(']');
    end('}');
  }

  void action(int index, std::size_t targetBytes) {
    begin('{');
    member("name");
    string("aniIdle0" + std::to_string(index));
    member("loop");
    boolean(index % 2 == 0);
    member("unittime");
    number(0.1);
    member("actionnodelist");
    begin('[');
    // The limit is drawn again on every pass: a second timeline follows with a chance of 3 in 4, a
    // third then with 1 in 2, a fourth with 1 in 4, and never a fifth. Reaching the target size
    // also ends the list, but not before the first timeline.
    for (int n = 0; n < 1 + below(4) && (n == 0 || out_.size() < targetBytes); ++n) {
      element();
      timeline();
    }
    end(']');
    end('}');
  }

  void timeline() {
    begin('{');
    member("ActionTag");
    number(below(100000));
    member("name");
    // The + 1 keeps the argument of below() positive when no node exists. The name need not match
    // a widget, as the number may be unused or belong to a button.
    string("img" + std::to_string(below(nodeCount_ + 1)));
    member("actionframelist");
    begin('[');
    // Here the count is drawn once, giving two to four frames with ids 0, 10, 20 and 30.
    for (int frame = 0, count = 2 + below(3); frame < count; ++frame) {
      element();
      keyFrame(frame * 10);
    }
    end(']');
    end('}');
  }

  void keyFrame(int frameId) {
    begin('{');
    member("frameid");
    number(frameId);
    member("positionx");
    coordinate();
    member("positiony");
    coordinate();
    member("scalex");
    number(1);
    member("scaley");
    number(1);
    member("rotation");
    coordinate();
    member("opacity");
    number(255);
    int tween = below(3) - 1;
    member("tweenType");
    number(tween);
    // Only tween type -1 carries the eight parameters, so key frames differ in their members as
    // well as their values.
    if (tween == -1) {
      member("tweenParameter");
      begin('[');
      for (int i = 0; i < 8; ++i) {
        element();
        number(below(100) / 100.0);
      }
      end(']');
    }
    end('}');
  }

  std::uint32_t state_;
  bool pretty_;
  std::string out_;
  int depth_ = 0;
  bool first_ = true;
  int nodeCount_ = 0;
};

// The corpus: indented layouts from 2 KB to 1 MB, and two without whitespace.
inline std::vector<CorpusFile> layoutCorpus() {
  struct Shape {
    const char* name;
    std::size_t bytes;
    bool pretty;
  };
  static const Shape shapes[] = {{"layout_2k", 2 * 1024, true},
                                 {"layout_16k", 16 * 1024, true},
                                 {"layout_128k", 128 * 1024, true},
                                 {"layout_1m", 1024 * 1024, true},
                                 {"layout_16k_compact", 16 * 1024, false},
                                 {"layout_1m_compact", 1024 * 1024, false}};
  std::vector<CorpusFile> files;
  std::uint32_t seed = 1;
  for (const Shape& shape : shapes)
    files.push_back({shape.name, LayoutWriter(seed++, shape.pretty).layout(shape.bytes)});
  return files;
}

}  // namespace mibbo_corpus
