#pragma once

#include <functional>
#include <string>

#include "framework/QVLayer.h"

class QVLayerJson;
class ToolRoom;
namespace zf {
class ZFModalDialog;
}

// A tool's close-up: a layout centred on the window and scaled with the design height, shown as
// a modal dialog over the treatment room (the pop-up sits in the room at z-order 20). Opening plays
// "sfx_general_4", closing "sfx_general_5". The layout's "close" button, when it has one, closes it.
// Buttons of the close-up must use kButtonTouchPriority (or lower) to get their taps before the
// dialog's content swallows them.
class ToolPopup : public QVLayer {
 public:
  static constexpr int kZOrder = 20;
  static constexpr int kButtonTouchPriority = -128;
  static constexpr const char* kCloseKey = "close";
  static constexpr const char* kOpenSound = "sfx_general_4";
  static constexpr const char* kCloseSound = "sfx_general_5";
  using Closed = std::function<void(ToolPopup* popup)>;

  // Adds the pop-up, hidden, to the room. Null without a room; a missing layout file gives an empty
  // close-up (the loader logs it) that its owner can still close.
  static ToolPopup* create(ToolRoom* room, const std::string& layoutPath);
  bool init(ToolRoom* room, const std::string& layoutPath);

  void open();  // nothing while open
  // Nothing unless open. remove: the pop-up also leaves the room once the dialog has closed.
  void close(bool remove = false);
  bool isOpen() const { return open_; }
  // Called once per close (by the close button or by close()), after the close has begun.
  void setOnClosed(Closed closed) { onClosed_ = std::move(closed); }

  // Offers the layout's node the touches before the dialog's content takes them (kButtonTouchPriority,
  // swallowing), also after the pop-up is in the room. Its mixin; null for a key without a node.
  QVBase* raiseAboveDialog(const std::string& key);

  QVLayerJson* getLayout() const { return layout_; }
  zf::ZFModalDialog* getDialog() const { return dialog_; }
  void onCloseClick(engine::Node* node, void* data);

 private:
  QVLayerJson* layout_ = nullptr;      // the dialog's content
  zf::ZFModalDialog* dialog_ = nullptr;  // child
  bool open_ = false;
  Closed onClosed_;
};
