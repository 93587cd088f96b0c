// Index of this file:
// - Node kinds
// - Reading nodes
// - Scroll views
// - Records
// - Skeleton views
// - Timeline animations
// - Playing

#include "framework/layout/QVLayerJson.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"
#include "framework/QVButton.h"
#include "framework/QVLogMessages.h"
#include "framework/json/Json.h"
#include "framework/skeleton/QVSkeletonAnimation.h"
#include "framework/skeleton/QVSkeletonDataCache.h"
#include "framework/widgets/QVScrollLayer.h"
#include "platform/QVUtils.h"

namespace {

constexpr const char* kTag = "QVLayerJson";

using zf::Json_getBool;
using zf::Json_getFloat;
using zf::Json_getInt;
using zf::Json_getItem;

// A missing key counts as 255, so colours default to white and opacity to full. Values outside a
// byte are clamped before the cast, which would otherwise wrap them: 300 gives 255 and -5 gives 0.
std::uint8_t byteOption(const zf::Json* options, const char* key) {
  const int value = Json_getInt(options, key, 255);
  return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

engine::Color3B colorOption(const zf::Json* options, const char* r, const char* g, const char* b) {
  return {byteOption(options, r), byteOption(options, g), byteOption(options, b)};
}

// Null as the default lets callers tell a missing option from an empty string.
const char* stringOption(const zf::Json* options, const char* key) {
  return zf::Json_getString(options, key, nullptr);
}

engine::Size sizeOption(const zf::Json* options) {
  return {Json_getFloat(options, "width", 0), Json_getFloat(options, "height", 0)};
}

bool isScrollKind(int kind) {
  return kind == QVLayerJson::kNodeScrollView || kind == QVLayerJson::kNodeListView ||
         kind == QVLayerJson::kNodePageView;
}

// The parent's anchor point in its own space: where the editor's child coordinates count from.
engine::Vec2 anchorOffset(const engine::Node* parent) {
  if (!parent) return {};
  // A parent of 200 x 100 with anchor (0.5, 0.5) gives (100, 50).
  const engine::Size size = parent->getContentSize();
  const engine::Vec2 anchor = parent->getAnchorPoint();
  return {size.width * anchor.x, size.height * anchor.y};
}

// Called again after each later shift of a node, so that the saved position matches the final one.
// Nodes that do not convert to a QVBase are passed over.
void savePosition(engine::Node* node) {
  if (QVBase* base = QVBase::convertToQVBase(node)) base->saveCurrentPosition();
}

}  // namespace

QVLayerJson* QVLayerJson::create(const std::string& path) {
  return engine::createAutoreleased<QVLayerJson>(path);
}

QVLayerJson::~QVLayerJson() = default;

// Fails only when the base layer cannot be initialised. A file that cannot be read or parsed still
// gives true and leaves an empty layer, so callers cannot detect it from the result.
bool QVLayerJson::initFromJsonFile(const std::string& path) {
  if (!QVLayer::init()) return false;
  jsonFileName_ = path;
  // Children and records are dropped together, so a second call on the same layer starts from
  // nothing and no record outlives the nodes of the previous layout.
  removeAllChildrenWithCleanup(true);
  clearRecords();
  int length = 0;
  char* text = zf::_Util_readFile(path.c_str(), &length);
  zf::Json* root = text ? zf::Json_create(text, static_cast<std::size_t>(length)) : nullptr;
  if (text && !root) MB_LOGW(kTag, "%s: not a layout (JSON error)", path.c_str());
  if (root) {
    // The order matters: the atlases decide how pictures are looked up while nodes are read, and
    // the timelines find their nodes by the names that reading the tree has recorded.
    loadTextureAtlases(root);
    depth_ = 0;
    // The layer itself is passed as the node, so a root panel's options are applied to this object
    // instead of to a new child.
    readJsonNode(Json_getItem(root, "widgetTree"), this);
    readAllJsonAnimation(Json_getItem(root, "animation"));
    zf::Json_dispose(root);
  }
  zf::_free(text);
  // The table only serves to share skeletons within one load, so it is emptied as soon as the tree
  // is built.
  loadedSkeletons_.clear();
  return true;
}

void QVLayerJson::clearRecords() {
  subNodeKeys_.clear();
  subNodes_.clear();
  animations_.clear();
  loadedSkeletons_.clear();
  useSpriteFrames_ = false;
}

// The two arrays are matched by index, frame list with picture. If they are empty or differ in
// length nothing is loaded, the flag stays false and pictures are read as separate files.
void QVLayerJson::loadTextureAtlases(const zf::Json* root) {
  const zf::Json* lists = Json_getItem(root, "textures");
  const zf::Json* pictures = Json_getItem(root, "texturesPng");
  const int count = zf::Json_getSize(lists);
  if (count == 0 || count != zf::Json_getSize(pictures)) return;
  // Atlas names in the layout are relative to the layout file's own folder.
  const std::string folder = QVUtils::getFilePath(jsonFileName_);
  for (int i = 0; i < count; ++i) {
    const char* list = zf::Json_getItemAt(lists, i)->valueString;
    const char* picture = zf::Json_getItemAt(pictures, i)->valueString;
    // An entry that is not a string skips its pair only; the remaining pairs are still loaded.
    if (!list || !picture) continue;
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(folder + list, folder + picture);
  }
  // From here on loadPicture treats picture paths as sprite frame names.
  useSpriteFrames_ = true;
}

// --- Node kinds ---

int QVLayerJson::getJsonNodeType(const zf::Json* options) {
  // The order is tied to the kind constants, because the kind is the index plus one: "Button" at
  // index 2 gives 3. A name inserted in the middle would shift all the kinds after it.
  static const char* const kNames[] = {"Panel", "ImageView", "Button", "Label", "ZFSpineView",
                                       "LabelBMFont", "ScrollView", "ListView", "PageView"};
  const char* name = stringOption(options, "classname");
  if (!name) return kNodeNone;
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) {
    if (std::strcmp(name, kNames[i]) == 0) return i + 1;
  }
  return kNodeNone;
}

// File references are nested objects, so the path sits one level below the key. Null means that
// there is no such path.
const char* QVLayerJson::getJsonOptionsPath(const zf::Json* options, const char* key) {
  return stringOption(Json_getItem(options, key), "path");
}

engine::Node* QVLayerJson::createJsonNodeByType(int kind, const char* jsonFile,
                                                const char* atlasFile, bool horizontal) {
  // The two file names matter only to the skeleton kind and the direction only to the scroll
  // kinds; other kinds ignore them.
  switch (kind) {
    case kNodePanel: return QVLayer::create();
    case kNodeImageView: return QVSprite::create();
    case kNodeButton: return QVButton::create();
    case kNodeLabel: return engine::createAutoreleased<engine::LabelTTF>();
    case kNodeLabelBMFont: return engine::createAutoreleased<engine::LabelBMFont>();
    case kNodeScrollView:
    case kNodeListView:
    case kNodePageView:
      if (s_scrollFactory.create) return s_scrollFactory.create(horizontal);
      return QVLayer::create();  // without the widgets: a plain panel holding the items
    case kNodeSpineView: return createSkeletonByFile(jsonFile, atlasFile);
    default: return nullptr;
  }
}

// The kind is taken here from the node object's own "classname", whereas readJsonNodeOptions takes
// it from the one inside "options". The first decides whether and how a node is created, the
// second which options it gets.
engine::Node* QVLayerJson::createJsonNode(const zf::Json* nodeObject) {
  const int kind = getJsonNodeType(nodeObject);
  if (kind == kNodeNone) return nullptr;
  engine::Node* node = nullptr;
  // Skeletons and scroll views cannot be built yet, since their files or direction are in the
  // options. They go on as null and readJsonNodeOptions creates them.
  if (kind != kNodeSpineView && !isScrollKind(kind)) {
    node = createJsonNodeByType(kind, nullptr, nullptr, false);
    if (!node) return nullptr;
  }
  return readJsonNode(nodeObject, node);
}

// --- Reading nodes ---

engine::Node* QVLayerJson::readJsonNode(const zf::Json* nodeObject, engine::Node* node) {
  // Options come first because the children's offset depends on this node's size and anchor point.
  // List alignment and the scroll set-up come last because they work on children that are already
  // in place.
  int kind = kNodeNone;
  node = readJsonNodeOptions(Json_getItem(nodeObject, "options"), node, &kind);
  if (!node) return nullptr;
  std::vector<engine::Node*> children;
  addChildNodes(Json_getItem(nodeObject, "children"), node, children);
  const zf::Json* options = Json_getItem(nodeObject, "options");
  // A missing direction counts as 2, which is not vertical, so only an explicit 1 aligns the list.
  if (kind == kNodeListView && Json_getInt(options, "direction", 2) == 1)
    alignVerticalList(node, children);
  if (isScrollKind(kind)) finishScrollNode(node, options, kind);
  return node;
}

void QVLayerJson::addChildNodes(const zf::Json* children, engine::Node* node,
                                std::vector<engine::Node*>& added) {
  // Past this check there is at least one child, so children->child may be read.
  if (zf::Json_getSize(children) == 0) return;
  // Reading is recursive (readJsonNode, addChildNodes, createJsonNode and back), and this limit
  // bounds the stack used by a deeply nested file. The node at the limit is kept; only its
  // children are left out.
  if (depth_ >= kMaxNodeDepth) {
    QV_WARN(kTag, LayoutTooDeep, jsonFileName_.c_str(), kMaxNodeDepth);
    return;
  }
  ++depth_;
  // Computed once for all children, as the parent's size and anchor do not change during the loop.
  const engine::Vec2 offset = anchorOffset(node);
  for (const zf::Json* child = children->child; child; child = child->next) {
    engine::Node* created = createJsonNode(child);
    // An unknown class or a node that could not be created drops that child with its whole
    // subtree; its siblings are still read.
    if (!created) continue;
    node->addChild(created, created->getZOrder(), created->getTag());
    // Moves the child from anchor-based to parent coordinates: with an offset of (100, 50), a
    // child at (-30, 10) lands at (70, 60). The position saved while reading the options lacked
    // this shift, hence the second save.
    created->setPosition(created->getPosition() + offset);
    savePosition(created);
    added.push_back(created);
  }
  --depth_;
}

// The first item's top goes to the list's top edge when it stands above it.
void QVLayerJson::alignVerticalList(engine::Node* list, const std::vector<engine::Node*>& children) {
  if (children.empty()) return;
  // Example: in a list 300 high, a first item at y 320 with height 80 and anchor 0.5 has its top
  // at 320 + 40 = 360. The excess is 60, so each item moves down by 60 and the spacing between
  // them is kept.
  const engine::Node* first = children.front();
  const float top = first->getPositionY() +
                    first->getContentSize().height * (1 - first->getAnchorPoint().y);
  const float excess = top - list->getContentSize().height;
  // A first item at or below the top edge leaves the list as it was laid out.
  if (excess <= 0) return;
  for (engine::Node* child : children) {
    child->setPositionY(child->getPositionY() - excess);
    savePosition(child);
  }
}

engine::Node* QVLayerJson::readJsonNodeOptions(const zf::Json* options, engine::Node* node,
                                               int* kind) {
  *kind = getJsonNodeType(options);
  // These kinds replace whatever node was passed in. For the other kinds the caller's node is
  // used, and null ends the reading here.
  if (*kind == kNodeSpineView) node = createSkeletonNode(options);
  else if (isScrollKind(*kind)) node = createScrollNode(options, *kind);
  if (!node) return nullptr;
  applyKindOptions(options, node, *kind);
  applyCommonOptions(options, node);
  auto* skeleton = dynamic_cast<QVSkeletonAnimation*>(node);
  if (skeleton && !Json_getBool(options, "ignoreSize", true)) skeleton->setTouchAbleSize(sizeOption(options));
  // Saved only after all setters have run, so that the stored values are the layout's and not the
  // defaults of a new node.
  saveLayoutState(node);
  const char* name = stringOption(options, "name");
  // The layer itself is never recorded under its name, so key lookups and timelines reach only
  // nodes read below it. Nodes without a name are shown but cannot be looked up.
  if (node != this && name) addSubNode(name, node);
  return node;
}

// Every property is written even when its key is missing, so a node passed in loses its earlier
// values to these defaults. The position is still relative to the parent's anchor here;
// addChildNodes adds the offset.
void QVLayerJson::applyCommonOptions(const zf::Json* options, engine::Node* node) {
  node->setZOrder(Json_getInt(options, "ZOrder", 0));
  node->setPosition(Json_getFloat(options, "x", 0), Json_getFloat(options, "y", 0));
  node->setScaleX(Json_getFloat(options, "scaleX", 1));
  node->setScaleY(Json_getFloat(options, "scaleY", 1));
  node->setAnchorPoint({Json_getFloat(options, "anchorPointX", 0.5f),
                        Json_getFloat(options, "anchorPointY", 0.5f)});
  node->setRotation(Json_getFloat(options, "rotation", 0));
  node->setTag(Json_getInt(options, "tag", 0));
  node->setVisible(Json_getBool(options, "visible", true));
}

// Stores position, rotation, scale and z-order as the node's base state. Nodes that are not a
// QVBase have nowhere to keep it and are skipped.
void QVLayerJson::saveLayoutState(engine::Node* node) {
  QVBase* base = QVBase::convertToQVBase(node);
  if (!base) return;
  base->saveCurrentPosition();
  base->saveCurrentRotate();
  base->saveCurrentScale();
  base->saveCurrentZOrder();
}

// Options that belong to the kind; a node of another class (a root that is no panel, a subclass's
// substitute) gets only those its class can take.
void QVLayerJson::applyKindOptions(const zf::Json* options, engine::Node* node, int kind) {
  // Read up front for the kinds that leave the switch with break: they take width and height only
  // when this is false, and otherwise keep the size of their content. The kinds that return never
  // reach that last step.
  const bool ignoreSize = Json_getBool(options, "ignoreSize", true);
  switch (kind) {
    case kNodePanel:
      if (auto* panel = dynamic_cast<QVLayer*>(node)) applyPanelOptions(options, panel);
      return;
    case kNodeImageView:
      if (auto* image = dynamic_cast<QVSprite*>(node)) applyImageOptions(options, image);
      break;
    case kNodeButton:
      if (auto* button = dynamic_cast<QVButton*>(node)) applyButtonOptions(options, button);
      break;
    case kNodeLabel:
      if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) applyLabelOptions(options, label);
      return;
    case kNodeLabelBMFont:
      if (auto* label = dynamic_cast<engine::LabelBMFont*>(node))
        applyLabelBMFontOptions(options, label);
      break;
    case kNodeSpineView:
      return;  // set up when created; the touch size needs the anchor point
    default:
      // Scroll views take their size from the layout whatever ignoreSize says.
      if (isScrollKind(kind)) node->setContentSize(sizeOption(options));
      return;
  }
  if (!ignoreSize) node->setContentSize(sizeOption(options));
}

void QVLayerJson::applyPanelOptions(const zf::Json* options, QVLayer* panel) {
  const engine::Size size = sizeOption(options);
  panel->setContentSize(size);
  // The clip rectangle starts at the panel's own origin and covers exactly the size just set.
  if (Json_getBool(options, "clipAble", false)) panel->setClipArea({{0, 0}, size}, false);
  panel->noClickMoveEffect();
  panel->swallowTouches = true;
}

void QVLayerJson::loadPicture(QVSprite* sprite, const char* path) {
  // With no path or an empty one the sprite keeps the picture it has, or none.
  if (!path || !*path) return;
  if (useSpriteFrames_) sprite->initWithSpriteFrameName(path);
  else sprite->initWithFile(path);
}

// Colour, opacity and mirroring, after the picture (a new picture resets them).
void QVLayerJson::applySpriteLook(const zf::Json* options, QVSprite* sprite) {
  sprite->setColor2(colorOption(options, "colorR", "colorG", "colorB"));
  sprite->setOpacity2(byteOption(options, "opacity"));
  sprite->setFlipX(Json_getBool(options, "flipX", false));
  sprite->setFlipY(Json_getBool(options, "flipY", false));
  sprite->swallowTouches = true;
}

void QVLayerJson::applyImageOptions(const zf::Json* options, QVSprite* image) {
  loadPicture(image, getJsonOptionsPath(options, "fileNameData"));
  applySpriteLook(options, image);
  image->noClickMoveEffect();
}

void QVLayerJson::applyButtonOptions(const zf::Json* options, QVButton* button) {
  // Only the normal picture is loaded right away; the pressed and disabled ones are just handed to
  // the button as names.
  if (const char* normal = getJsonOptionsPath(options, "normalData")) {
    button->setNormalFileName(normal);
    loadPicture(button, normal);
  }
  if (const char* pressed = getJsonOptionsPath(options, "pressedData")) {
    button->setSelectedFileName(pressed);
    button->noClickMoveEffect();  // swaps pictures instead of tinting
  }
  if (const char* disabled = getJsonOptionsPath(options, "disabledData"))
    button->setDisabledFileName(disabled);
  applySpriteLook(options, button);
  // Without a font or text in the layout the button keeps its own, while size and colour are set
  // in any case, to 20 and white by default.
  if (const char* font = stringOption(options, "fontName")) button->setTitleFont(font);
  button->setTitleFontSize(Json_getFloat(options, "fontSize", 20));
  button->setTitleColor(colorOption(options, "textColorR", "textColorG", "textColorB"));
  if (const char* text = stringOption(options, "text")) button->setTitle(text);
  button->clickAble = true;
}

// One drawing of the text, with every style option known.
void QVLayerJson::applyLabelOptions(const zf::Json* options, engine::LabelTTF* label) {
  const float areaWidth = Json_getFloat(options, "areaWidth", 0);
  const float areaHeight = Json_getFloat(options, "areaHeight", 0);
  // Both dimensions must be given for the text to get an area: 200 x 0 counts as no area, just
  // like 0 x 0.
  const engine::Size area = areaWidth != 0 && areaHeight != 0 ? engine::Size{areaWidth, areaHeight}
                                                              : engine::Size{};
  const char* text = stringOption(options, "text");
  const char* font = stringOption(options, "fontName");
  // Alignments outside 0 to 2 fall back to 1 before the cast, so the enums never receive a value
  // without a name: 5 becomes 1.
  const int h = Json_getInt(options, "hAlignment", 1), v = Json_getInt(options, "vAlignment", 1);
  // A missing font name keeps the font the label was created with, and missing text becomes an
  // empty string because a std::string cannot be built from null.
  label->initWithString(text ? text : "", font ? font : label->getFontName(),
                        Json_getFloat(options, "fontSize", 20), area,
                        static_cast<engine::TextHAlignment>(h >= 0 && h <= 2 ? h : 1),
                        static_cast<engine::TextVAlignment>(v >= 0 && v <= 2 ? v : 1));
  label->setColor(colorOption(options, "colorR", "colorG", "colorB"));
  label->setOpacity(byteOption(options, "opacity"));
  label->setFlipX(Json_getBool(options, "flipX", false));
  label->setFlipY(Json_getBool(options, "flipY", false));
}

void QVLayerJson::applyLabelBMFontOptions(const zf::Json* options, engine::LabelBMFont* label) {
  const char* font = getJsonOptionsPath(options, "fileNameData");
  const char* text = stringOption(options, "text");
  // The label is initialised only when there is a font path. A font that fails to load is logged
  // and reading goes on, so one bad font does not lose the rest of the layout.
  if (font && *font && !label->initWithString(text ? text : "", font, 0, engine::TextHAlignment::Left))
    MB_LOGW(kTag, "%s: bitmap font %s cannot be read", jsonFileName_.c_str(), font);
  label->setColor(colorOption(options, "colorR", "colorG", "colorB"));
  label->setOpacity(byteOption(options, "opacity"));
}

// --- Scroll views ---

engine::Node* QVLayerJson::createScrollNode(const zf::Json* options, int kind) {
  // Any direction other than 1 is horizontal, including a missing one. The same default is used in
  // readJsonNode, and the two have to agree for a list to be both built and aligned as vertical.
  const bool horizontal = Json_getInt(options, "direction", 2) != 1;
  engine::Node* node = createJsonNodeByType(kind, nullptr, nullptr, horizontal);
  return node;
}

void QVLayerJson::finishScrollNode(engine::Node* node, const zf::Json* options, int kind) {
  // The plain panel used when no scroll factory is set is a QVLayer too, so it passes this test
  // and can still be clipped.
  auto* layer = dynamic_cast<QVLayer*>(node);
  if (!layer) return;
  const bool clip = Json_getBool(options, "editorClipAble", false);
  // Runs after the children were added, so the hook finds them in the layer. Clipping is left to
  // the hook if there is one and is otherwise set here on the layer's full size.
  if (s_scrollFactory.initWithSubNodes) {
    s_scrollFactory.initWithSubNodes(layer, clip, kind == kNodePageView);
  } else if (clip) {
    layer->setClipArea({{0, 0}, layer->getContentSize()}, false);
  }
}

// --- Records ---

const char* QVLayerJson::getSubKeyByIndex(int index) const {
  // The pointer refers to the stored key and is valid only until the records change, for example
  // through removeSubNode or another load.
  if (index < 0 || index >= getSubNodeCount()) return nullptr;
  return subNodeKeys_[static_cast<std::size_t>(index)].c_str();
}

engine::Node* QVLayerJson::getSubNodeByIndex(int index) const {
  // Rejecting negative indexes here is what lets getSubNodeByKey pass on the -1 of an unknown key
  // and get null.
  if (index < 0 || index >= getSubNodeCount()) return nullptr;
  return subNodes_[static_cast<std::size_t>(index)];
}

int QVLayerJson::getSubNodeIndexByKey(const std::string& key) const {
  // A linear search in file order. Names need not be unique, and the first node recorded under a
  // name wins.
  for (std::size_t i = 0; i < subNodeKeys_.size(); ++i) {
    if (subNodeKeys_[i] == key) return static_cast<int>(i);
  }
  return -1;
}

engine::Node* QVLayerJson::getSubNodeByKey(const std::string& key) const {
  return getSubNodeByIndex(getSubNodeIndexByKey(key));
}

// Compares addresses only and never reads through the pointer, so null or a foreign node simply
// gives null.
const char* QVLayerJson::getSubKeyByNode(const engine::Node* node) const {
  for (std::size_t i = 0; i < subNodes_.size(); ++i) {
    if (subNodes_[i] == node) return subNodeKeys_[i].c_str();
  }
  return nullptr;
}

QVSprite* QVLayerJson::getSubSpriteByKey(const std::string& key) const {
  return getSubNodeByKeyAs<QVSprite>(key);
}
QVLayer* QVLayerJson::getSubLayerByKey(const std::string& key) const {
  return getSubNodeByKeyAs<QVLayer>(key);
}
QVButton* QVLayerJson::getSubButtonByKey(const std::string& key) const {
  return getSubNodeByKeyAs<QVButton>(key);
}
engine::LabelTTF* QVLayerJson::getSubLabelByKey(const std::string& key) const {
  return getSubNodeByKeyAs<engine::LabelTTF>(key);
}
engine::LabelBMFont* QVLayerJson::getSubLabelBMFontByKey(const std::string& key) const {
  return getSubNodeByKeyAs<engine::LabelBMFont>(key);
}

void QVLayerJson::configureClick(QVBase* base, int effectMode, int priority, bool swallow) {
  // Any mode other than 0 and 1 leaves the current click effect as it is; swallowing and priority
  // are set in each case.
  if (effectMode == 0) base->noClickMoveEffect();
  else if (effectMode == 1) base->defaultClickMoveEffect();
  base->swallowTouches = swallow;
  base->touchPriority = priority;
}

// Keys and nodes are parallel vectors, so whatever adds or removes an entry must do it in both. A
// repeated key is appended, not merged.
void QVLayerJson::addSubNode(const std::string& key, engine::Node* node) {
  subNodeKeys_.push_back(key);
  subNodes_.push_back(node);
}

// Puts node in the old one's place in both the tree and the record; the key and its index stay the
// same. The result tells whether node now stands under the key.
bool QVLayerJson::replaceSubNode(const std::string& key, engine::Node* node, bool copyTransform) {
  const int index = getSubNodeIndexByKey(key);
  engine::Node* old = index < 0 ? nullptr : subNodes_[static_cast<std::size_t>(index)];
  // Null gives false. Passing the node that is already recorded and still has a parent gives true
  // without touching anything.
  if (!node || (old == node && node->getParent())) return node != nullptr;
  engine::Node* parent = old ? old->getParent() : nullptr;
  // Covers both an unknown key and a recorded node that has been taken out of the tree: without a
  // parent there is no place to put the new one.
  if (!parent) {
    QV_WARN(kTag, LayoutNoNodeToReplace, jsonFileName_.c_str(), key.c_str());
    return false;
  }
  if (copyTransform) {
    node->setPosition(old->getPosition());
    node->setScaleX(old->getScaleX());
    node->setScaleY(old->getScaleY());
    node->setRotation(old->getRotation());
  }
  // The old node's z-order and tag are read while it is still attached; it is removed only
  // afterwards, with cleanup, which also stops its actions.
  parent->addChild(node, old->getZOrder(), old->getTag());
  old->removeFromParentAndCleanup(true);
  subNodes_[static_cast<std::size_t>(index)] = node;
  return true;
}

void QVLayerJson::removeSubNode(const std::string& key, bool cleanup) {
  const int index = getSubNodeIndexByKey(key);
  if (index < 0) return;
  // The pointer is taken before the erase, since the index means another entry afterwards. The
  // record goes first, so the key is already unknown when the node leaves the tree.
  engine::Node* node = subNodes_[static_cast<std::size_t>(index)];
  subNodeKeys_.erase(subNodeKeys_.begin() + index);
  subNodes_.erase(subNodes_.begin() + index);
  node->removeFromParentAndCleanup(cleanup);
}

// --- Skeleton views ---

// "customProperty" is a JSON text of its own: the skeleton's files, its skin and first animation.
engine::Node* QVLayerJson::createSkeletonNode(const zf::Json* options) {
  const char* property = stringOption(options, "customProperty");
  // A missing or malformed property leaves custom null, both file names are then null as well, and
  // the warning below reports it.
  zf::Json* custom = property ? zf::Json_create(property) : nullptr;
  const char* jsonFile = stringOption(custom, "JsonFile");
  const char* atlasFile = stringOption(custom, "AtlasFile");
  engine::Node* node = nullptr;
  if (jsonFile && atlasFile) node = createJsonNodeByType(kNodeSpineView, jsonFile, atlasFile, false);
  else QV_WARN(kTag, LayoutSkeletonWithoutFiles, jsonFileName_.c_str());
  if (auto* skeleton = dynamic_cast<QVSkeletonAnimation*>(node)) {
    // The skin is chosen before the first animation starts. Both are optional; without them the
    // skeleton stays as it was created.
    if (const char* skin = stringOption(custom, "Skin")) skeleton->setSkin(skin);
    if (const char* animation = stringOption(custom, "Animation"))
      skeleton->playAnimation(animation, Json_getBool(custom, "AniLoop", false), 0);
    skeleton->noClickMoveEffect();
  }
  // The file, skin and animation names are read from this tree, so it is disposed only after their
  // last use.
  zf::Json_dispose(custom);
  return node;
}

// Shared data first (the cache, then an earlier view of the same file in this layout).
engine::Node* QVLayerJson::createSkeletonByFile(const char* jsonFile, const char* atlasFile) {
  // Both lookups go by the JSON file alone; the atlas file matters only when the skeleton is
  // really loaded from disk.
  if (!jsonFile || !atlasFile) return nullptr;
  if (QVSkeletonData* cached = QVSkeletonDataCache::getInstance().getSkeletonData(jsonFile))
    return QVSkeletonAnimation::createWithData(cached);
  auto loaded = loadedSkeletons_.find(jsonFile);
  // A clone, because the earlier view already has its own place in the tree and a node can have
  // only one parent.
  if (loaded != loadedSkeletons_.end()) return loaded->second->cloneWithSkeletonData(false, false);
  QVSkeletonAnimation* node = QVSkeletonAnimation::createWithFile(jsonFile, atlasFile, 1.0f);
  // Only a successful load is remembered, so after a failure the next view of the same file tries
  // again.
  if (node) loadedSkeletons_[jsonFile] = node;
  return node;
}

QVSkeletonAnimation* QVLayerJson::getSubSkeletonByKey(const std::string& key) const {
  return getSubNodeByKeyAs<QVSkeletonAnimation>(key);
}

QVScrollLayer* QVLayerJson::getSubScrollLayerByKey(const std::string& key) const {
  return getSubNodeByKeyAs<QVScrollLayer>(key);
}

// --- Timeline animations ---

void QVLayerJson::readAllJsonAnimation(const zf::Json* animationObject) {
  // Without an "actionlist" the loop has no first element and the layout simply has no animations.
  const zf::Json* list = Json_getItem(animationObject, "actionlist");
  for (const zf::Json* animation = list ? list->child : nullptr; animation; animation = animation->next)
    readJsonAnimation(animation);
}

void QVLayerJson::readJsonAnimation(const zf::Json* animationObject) {
  const char* name = stringOption(animationObject, "name");
  const zf::Json* timelines = Json_getItem(animationObject, "actionnodelist");
  if (!name || !timelines) return;
  const bool loop = Json_getBool(animationObject, "loop", false);
  // Seconds per frame step; all frame ids of this animation are multiplied by it.
  const float unitTime = Json_getFloat(animationObject, "unittime", 0.1f);
  if (zf::Json_getSize(timelines) == 0) return;
  auto animation = std::make_unique<QVJsonAnimation>();
  float maxDuration = 0;
  for (const zf::Json* timeline = timelines->child; timeline; timeline = timeline->next) {
    const char* key = stringOption(timeline, "name");
    engine::Node* node = key ? getSubNodeByKey(key) : nullptr;
    // A timeline whose name matches no recorded node is skipped, and the others still play. This
    // is why the node tree has to be read first.
    if (!node) continue;
    animation->addNodeAction(node, readJsonNodeAnimation(node, timeline, loop, unitTime, &maxDuration));
  }
  animation->duration = maxDuration;
  animation->loop = loop;
  // The name is the key, so a later animation with the same name replaces the earlier one.
  animations_[name] = std::move(animation);
}

engine::Action* QVLayerJson::readJsonNodeAnimation(engine::Node* node, const zf::Json* timeline,
                                                   bool loop, float unitTime, float* maxDuration) {
  // Turns the key frames into a sequence of tweens, each lasting from the previous frame to its
  // own. Null means there is nothing to play, and addNodeAction then drops the timeline.
  const zf::Json* frames = Json_getItem(timeline, "actionframelist");
  if (zf::Json_getSize(frames) == 0) return nullptr;
  std::vector<engine::FiniteTimeAction*> steps;
  // Starting from 0 makes a first frame with id 0 take no time, so it sets the starting pose at
  // once. Ids 0, 5 and 15 at 0.1 seconds give tweens of 0, 0.5 and 1 second, 1.5 in total.
  int previous = 0;
  for (const zf::Json* frame = frames->child; frame; frame = frame->next) {
    const int id = Json_getInt(frame, "frameid", 0);
    if (auto* step = readJsonNodeAnimationFrame(node, frame, static_cast<float>(id - previous) * unitTime))
      steps.push_back(step);
    previous = id;
  }
  if (steps.empty()) return nullptr;
  *maxDuration = std::max(*maxDuration, static_cast<float>(previous) * unitTime);
  engine::ActionInterval* sequence = engine::Sequence::create(steps);
  engine::Action* action = loop ? engine::RepeatForever::create(sequence) : sequence;
  // The tag is put on the outermost action, the one that runs on the node, because playing,
  // stopping and querying search the node for it.
  if (action) action->setTag(Json_getInt(timeline, "ActionTag", 0));
  return action;
}

engine::FiniteTimeAction* QVLayerJson::readJsonNodeAnimationFrame(engine::Node* node,
                                                                  const zf::Json* frame,
                                                                  float seconds) {
  seconds = std::max(seconds, 0.0f);  // frames out of order jump to their pose
  // Key frame positions count from the parent's anchor point like "x" and "y" in the options, so
  // they need the same shift that addChildNodes applied to the node.
  const engine::Vec2 position = engine::Vec2{Json_getFloat(frame, "positionx", 0),
                                             Json_getFloat(frame, "positiony", 0)} +
                                anchorOffset(node->getParent());
  // Move, rotation, scale and fade run side by side with the same length, so one easing curve
  // around the group shapes all four.
  engine::ActionInterval* tween = engine::Spawn::create(
      engine::MoveTo::create(seconds, position),
      engine::RotateTo::create(seconds, Json_getFloat(frame, "rotation", 0)),
      engine::ScaleTo::create(seconds, Json_getFloat(frame, "scalex", 1),
                              Json_getFloat(frame, "scaley", 1)),
      engine::FadeTo::create(seconds, byteOption(frame, "opacity")));
  if (!tween) return nullptr;
  const zf::Json* parameters = Json_getItem(frame, "tweenParameter");
  // At most eight numbers are copied, but the true count is passed on: with ten entries the array
  // is full, yet easeTween sees 10 instead of 8 and leaves a type -1 tween linear.
  std::array<float, 8> bezier{};
  const int count = zf::Json_getSize(parameters);
  for (int i = 0; i < count && i < 8; ++i) bezier[static_cast<std::size_t>(i)] = zf::Json_getItemAt(parameters, i)->valueFloat;
  return QVJsonAnimation::easeTween(tween, Json_getInt(frame, "tweenType", 0), bezier.data(), count);
}

// --- Playing ---

const QVJsonAnimation* QVLayerJson::getAnimation(const std::string& name) const {
  // The animation stays owned by the layer; the pointer ends with the next load or when the layer
  // is destroyed.
  auto found = animations_.find(name);
  return found == animations_.end() ? nullptr : found->second.get();
}

void QVLayerJson::playAnimation(const std::string& name, bool stopAll) {
  auto found = animations_.find(name);
  // An unknown name is ignored silently; getAnimation tells beforehand whether it exists.
  if (found != animations_.end()) found->second->playAnimation(stopAll);
}

void QVLayerJson::playAllAnimation(bool stopAll) {
  for (auto& [name, animation] : animations_) animation->playAnimation(stopAll);
}

void QVLayerJson::stopAnimation(const std::string& name) {
  auto found = animations_.find(name);
  if (found != animations_.end()) found->second->stopAnimation();
}

void QVLayerJson::stopAllAnimation() {
  for (auto& [name, animation] : animations_) animation->stopAnimation();
}

bool QVLayerJson::isAnimationPlaying(const std::string& name) const {
  const QVJsonAnimation* animation = getAnimation(name);
  return animation && animation->isAnimationPlaying();
}

float QVLayerJson::getAnimationDuration(const std::string& name) const {
  const QVJsonAnimation* animation = getAnimation(name);
  // Zero stands for an unknown name as well as for an animation in which no timeline gave an
  // action.
  return animation ? animation->duration : 0;
}

bool QVLayerJson::isAnimationLoop(const std::string& name) const {
  const QVJsonAnimation* animation = getAnimation(name);
  // An unknown name counts as not looping.
  return animation && animation->loop;
}
