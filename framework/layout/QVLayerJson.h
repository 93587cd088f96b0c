#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/QVLayer.h"
#include "framework/layout/QVJsonAnimation.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
}  // namespace engine
namespace zf {
struct Json;
}
class QVButton;
class QVScrollLayer;
class QVSkeletonAnimation;
class QVSprite;

// A layer built from a UI editor layout file (docs/formats/layout.md): the root node object
// configures the layer itself, every child object becomes a framework node recorded under its
// "name", and the file's timeline animations are prepared for playing by name.
//
// Records are plain pointers into the tree (the scene graph owns the nodes); they stay true as long
// as game code changes the tree through replaceSubNode and removeSubNode. Lookups by key are exact
// and case-sensitive and give the first node in recording order (pre-order, siblings in file order).
class QVLayerJson : public QVLayer {
 public:
  enum JsonNodeType {
    kNodeNone = 0,
    kNodePanel = 1,
    kNodeImageView = 2,
    kNodeButton = 3,
    kNodeLabel = 4,
    kNodeSpineView = 5,
    kNodeLabelBMFont = 6,
    kNodeScrollView = 7,
    kNodeListView = 8,
    kNodePageView = 9,
  };
  // Nodes nested deeper than this below the root are dropped with their subtrees (with a log
  // line), so that neither the loader nor the scene graph's own recursion can exhaust the stack.
  static constexpr int kMaxNodeDepth = 200;

  // Scroll layers live with the widgets; they register how the loader makes and fills them.
  struct ScrollLayerFactory {
    QVLayer* (*create)(bool horizontal);
    // Turns the layer's children into its items once they are all added.
    void (*initWithSubNodes)(QVLayer* layer, bool clip, bool pageMode);
  };
  static void setScrollLayerFactory(const ScrollLayerFactory& factory) { s_scrollFactory = factory; }

  // Null only when the layer itself cannot be initialised; a missing or broken file gives an empty
  // layer.
  static QVLayerJson* create(const std::string& path);
  bool init(const std::string& path) { return initFromJsonFile(path); }
  ~QVLayerJson() override;

  // Subclasses may substitute their own node classes. Skeleton views pass their files; scroll views
  // their direction. Autoreleased, or null for a kind that makes no node.
  virtual engine::Node* createJsonNodeByType(int kind, const char* jsonFile, const char* atlasFile,
                                             bool horizontal);
  // Rebuilds the layer from the file; false only when the layer cannot be initialised.
  virtual bool initFromJsonFile(const std::string& path);
  const std::string& getJsonFileName() const { return jsonFileName_; }
  bool isUseSpriteFrames() const { return useSpriteFrames_; }

  // --- Records ---
  int getSubNodeCount() const { return static_cast<int>(subNodes_.size()); }
  const char* getSubKeyByIndex(int index) const;  // null when out of range
  engine::Node* getSubNodeByIndex(int index) const;
  int getSubNodeIndexByKey(const std::string& key) const;  // -1 when absent
  engine::Node* getSubNodeByKey(const std::string& key) const;
  const char* getSubKeyByNode(const engine::Node* node) const;  // null when absent
  // The node of the key when it is a T (or derives from one), else null.
  template <class T>
  T* getSubNodeByKeyAs(const std::string& key) const {
    return dynamic_cast<T*>(getSubNodeByKey(key));
  }
  QVSprite* getSubSpriteByKey(const std::string& key) const;  // buttons included
  QVLayer* getSubLayerByKey(const std::string& key) const;
  QVButton* getSubButtonByKey(const std::string& key) const;
  engine::LabelTTF* getSubLabelByKey(const std::string& key) const;
  engine::LabelBMFont* getSubLabelBMFontByKey(const std::string& key) const;
  QVSkeletonAnimation* getSubSkeletonByKey(const std::string& key) const;
  QVScrollLayer* getSubScrollLayerByKey(const std::string& key) const;

  // On the framework node of the key: the click callback, the effect (0 none, 1 default, other
  // values unchanged), the touch priority and swallowing.
  template <class T>
  void setSubNodeOnClick(const std::string& key, std::type_identity_t<T>* target,
                         void (T::*function)(engine::Node*, void*), int effectMode, int priority,
                         bool swallow) {
    QVBase* base = QVBase::convertToQVBase(getSubNodeByKey(key));
    if (!base) return;
    base->setOnClick(target, function);
    configureClick(base, effectMode, priority, swallow);
  }

  void addSubNode(const std::string& key, engine::Node* node);
  // Puts node in the old node's place (its parent, z-order and tag; with copyTransform also its
  // position, scale and rotation) and records it under the key. True when node stands in the tree
  // in that place (also when the key already maps to it). False, with nothing changed, when the
  // key is absent or its node is out of the tree: node is then not retained by anyone, so a
  // caller keeps no pointer to it.
  [[nodiscard]] bool replaceSubNode(const std::string& key, engine::Node* node, bool copyTransform);
  void removeSubNode(const std::string& key, bool cleanup);

  // --- Loading steps, public for subclasses ---
  static int getJsonNodeType(const zf::Json* options);
  // The "path" text of the object under key, or null.
  static const char* getJsonOptionsPath(const zf::Json* options, const char* key);
  engine::Node* createJsonNode(const zf::Json* nodeObject);
  // Applies the node object to node (skeleton and scroll views are made here, node is then null)
  // and adds its children. The node used, or null when the node and its subtree are dropped.
  engine::Node* readJsonNode(const zf::Json* nodeObject, engine::Node* node);
  engine::Node* readJsonNodeOptions(const zf::Json* options, engine::Node* node, int* kind);

  // --- Timeline animations (names as in the file; unknown names do nothing and answer false/0) ---
  void playAnimation(const std::string& name, bool stopAll);
  void playAllAnimation(bool stopAll);  // in ascending order of name
  void stopAnimation(const std::string& name);
  void stopAllAnimation();
  bool isAnimationPlaying(const std::string& name) const;
  float getAnimationDuration(const std::string& name) const;  // seconds
  bool isAnimationLoop(const std::string& name) const;
  const QVJsonAnimation* getAnimation(const std::string& name) const;

  void readAllJsonAnimation(const zf::Json* animationObject);
  void readJsonAnimation(const zf::Json* animationObject);
  // The node's prepared action, or null; raises maxDuration to the timeline's end.
  engine::Action* readJsonNodeAnimation(engine::Node* node, const zf::Json* timeline, bool loop,
                                        float unitTime, float* maxDuration);
  // The tween that ends at the frame, lasting the given seconds.
  engine::FiniteTimeAction* readJsonNodeAnimationFrame(engine::Node* node, const zf::Json* frame,
                                                       float seconds);

 private:
  static void configureClick(QVBase* base, int effectMode, int priority, bool swallow);
  void clearRecords();
  void loadTextureAtlases(const zf::Json* root);
  void addChildNodes(const zf::Json* children, engine::Node* node, std::vector<engine::Node*>& added);
  void alignVerticalList(engine::Node* list, const std::vector<engine::Node*>& children);
  engine::Node* createSkeletonNode(const zf::Json* options);
  engine::Node* createSkeletonByFile(const char* jsonFile, const char* atlasFile);
  engine::Node* createScrollNode(const zf::Json* options, int kind);
  void finishScrollNode(engine::Node* node, const zf::Json* options, int kind);
  void applyKindOptions(const zf::Json* options, engine::Node* node, int kind);
  void applyCommonOptions(const zf::Json* options, engine::Node* node);
  void saveLayoutState(engine::Node* node);
  void applyPanelOptions(const zf::Json* options, QVLayer* panel);
  void applyImageOptions(const zf::Json* options, QVSprite* image);
  void applyButtonOptions(const zf::Json* options, QVButton* button);
  void applySpriteLook(const zf::Json* options, QVSprite* sprite);
  void loadPicture(QVSprite* sprite, const char* path);
  void applyLabelOptions(const zf::Json* options, engine::LabelTTF* label);
  void applyLabelBMFontOptions(const zf::Json* options, engine::LabelBMFont* label);

  static inline ScrollLayerFactory s_scrollFactory;

  std::vector<std::string> subNodeKeys_;
  std::vector<engine::Node*> subNodes_;  // parallel to subNodeKeys_, not retained
  bool useSpriteFrames_ = false;
  std::map<std::string, std::unique_ptr<QVJsonAnimation>> animations_;
  std::map<std::string, QVSkeletonAnimation*> loadedSkeletons_;  // while loading: file -> first node
  std::string jsonFileName_;
  int depth_ = 0;  // of the node being read, below the root
};
