#pragma once

#include <cstdint>

// The engine's error and warning messages that callers and tests tell apart: one entry per
// message, its id and its text (a printf format). A line keeps its id from this table to the
// log's sink; the text says what is wrong and, for a programmer's error, how to fix it.
// Higher layers keep their own tables, numbered from LogId::FrameworkFirst, PlatformFirst, GameFirst and HostFirst.
#define MB_ENGINE_LOG_MESSAGES(X)                                                               \
  X(FileNotFound, "fullPathForFilename: no file \"%s\"")                                        \
  X(AtomicWriteFailed, "write %s failed at %s: %s")                                             \
  X(PlistDuplicateKey, "duplicate key \"%s\": the first one is kept")                           \
  X(PlistMalformedXml, "%s: malformed XML at offset %td: %s")                                   \
  X(PlistUnreadable, "cannot read property list \"%s\"")                                        \
  X(PlistRootNotDictionary, "%s: the root is not a <dict>")                                     \
  X(PlistRootNotArray, "%s: the root is not an <array>")                                        \
  X(PlistNotOneValue, "%s: not a property list: <plist> must hold exactly one value")           \
  X(PlistTooDeep, "%s: not a property list: nested too deeply")                                 \
  X(PlistNotEmpty, "%s: not a property list: <%s/> must be empty")                              \
  X(PlistUnknownElement, "%s: not a property list: unknown element <%s>")                       \
  X(PlistKeyWithoutValue, "%s: not a property list: <dict> has a <key> without a value")        \
  X(PlistExpectsKey, "%s: not a property list: <dict> expects <key>, found <%s>")               \
  X(PlistBadNumber, "%s: not a property list: <%s> holds \"%s\"")                               \
  X(PlistElementInText, "%s: not a property list: <%s> cannot hold <%s>")                       \
  X(PlistStrayText, "%s: not a property list: text \"%s\" inside <%s>")                         \
  X(StoreCorrupt, "%s is corrupt (%s)")                                                         \
  X(StoreRecovered, "%s: moved aside, recovered the last good copy")                            \
  X(StoreNotRecovered, "%s: moved aside, no good copy to recover: starting empty")              \
  X(StoreWriteFailed, "%s \"%s\" failed: %s")                                                   \
  X(ImageUnreadable, "cannot open %s")                                                          \
  X(ImageUndecodable, "cannot decode %s")                                                       \
  X(TextureMissing, "no texture for %s")                                                        \
  X(ShaderCompileFailed, "%s shader: %s")                                                       \
  X(ChildHasParent, "addChild: the child already has a parent; remove it from its parent first") \
  X(SceneAlreadyRunning, "runWithScene: a scene is already running; use replaceScene")           \
  X(TransitionToRunningScene,                                                                   \
    "the incoming scene is already running; give the transition the scene that comes next")     \
  X(CompoundWithoutActions,                                                                     \
    "%s: needs one or more actions, none of them null; check what made the list")               \
  X(RenderTextureBeginTwice, "begin while drawing; call end before the next begin")             \
  X(RenderTextureEndWithoutBegin, "end without begin; call begin first")                        \
  X(RenderTextureDrawOutside, "drawNode outside begin/end; draw between begin and end")         \
  X(ScissorUnderflow, "popScissor without a pushed scissor; pair each pop with a push")         \
  X(TargetUnderflow, "popTarget without a pushed target; pair each pop with a push")

namespace engine {

// A message's id: the engine's from 1, a higher layer's from FrameworkFirst; None for a line
// that has no entry in a table.
enum class LogId : std::uint16_t {
  None = 0,
#define MB_LOG_ID(name, text) name,
  MB_ENGINE_LOG_MESSAGES(MB_LOG_ID)
#undef MB_LOG_ID
  FrameworkFirst = 1000,
  PlatformFirst = 1500,
  GameFirst = 2000,
  HostFirst = 3000,
};

namespace log_text {
#define MB_LOG_TEXT(name, text) inline constexpr char name[] = text;
MB_ENGINE_LOG_MESSAGES(MB_LOG_TEXT)
#undef MB_LOG_TEXT
}  // namespace log_text

}  // namespace engine
