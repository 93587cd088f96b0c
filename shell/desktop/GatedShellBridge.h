#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/base/RefPtr.h"
#include "platform/ShellBridge.h"

namespace mibbo::desktop {

class GrownUpGate;
class ParentsPage;

// The desktop shell as the game meets it: every way out of the game waits for a grown-up's
// answer (GrownUpGate, over the running scene) before the desktop shell does it: links, e-mail,
// the social share, the rating page, the gallery and the parents' page, which this shell draws
// itself (ParentsPage). A wrong answer or a cancel drops the request without a word; while a
// question is open, further requests are dropped too. Everything else passes straight through.
//
// The gallery: the game writes its photo into the folder the shell names and then reports the
// path. So the shell names a folder of its own inside the private temporary folder, and only a
// right answer moves the photo into the gallery; otherwise it is deleted.
class GatedShellBridge final : public ShellBridge {
 public:
  explicit GatedShellBridge(ShellBridge& shell);  // the shell that does what was asked
  GatedShellBridge(ShellBridge& shell, std::uint32_t seed);  // the questions' numbers
  ~GatedShellBridge() override;

  void actionVoid(int action, const std::string& text) override;
  std::string actionReturnString(int action, const std::string& text) override;

  // For pictures of the pages (the host's --shell-page): "gate" asks as the parents' button
  // would, "parents" opens the page, "restart" the page with its first question. False for
  // another name or when no scene runs.
  bool openPreview(const std::string& page);

  // The back key while a card of the shell shows: the top one closes (a question as a cancel).
  // False when none shows, so the key is the game's.
  bool closeTopCard();

  GrownUpGate* openGate() const;  // the question showing, or null
  ParentsPage* openPage() const;  // the parents' page showing, or null

 private:
  using Job = std::function<void()>;
  void askFirst(Job job, Job dropped = nullptr);
  void openParentsPage(const std::string& argument);
  std::string pendingGallery() const;
  std::string pendingFolder(const std::string& album) const;
  bool isPendingPhoto(const std::string& path) const;
  void moveToGallery(const std::string& path);

  ShellBridge& shell_;
  std::mt19937 random_;
  engine::RefPtr<GrownUpGate> gate_;
  engine::RefPtr<ParentsPage> page_;
};

}  // namespace mibbo::desktop
