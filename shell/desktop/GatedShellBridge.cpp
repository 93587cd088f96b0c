/*
 * Turns a request that leads out of the game into a job and runs it on the wrapped shell once a
 * grown-up has answered. actionVoid sorts the requests, askFirst puts up the gate, and the gate
 * later runs either the job or its dropped counterpart. A photo takes two steps:
 * actionReturnString names a pending folder for the game to write into, and the later report of
 * the path moves the file on or deletes it. Both steps derive that folder from pendingGallery, so
 * they have to agree on it. The jobs for a right answer hold a pointer to this bridge, which must
 * outlive a gate that can still be answered.
 */
#include "GatedShellBridge.h"

#include <filesystem>

#include "DesktopShellBridge.h"
#include "GrownUpGate.h"
#include "ParentsPage.h"
#include "StartOverQuestion.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/BuildSettings.h"
#include "platform/ShellAction.h"

namespace mibbo::desktop {
namespace {

namespace fs = std::filesystem;
constexpr const char* kTag = "shell";

// Null when there is no director as well as when no scene runs.
engine::Node* runningScene() {
  engine::Director* director = engine::Director::existingInstance();
  return director ? director->getRunningScene() : nullptr;
}

// With an error code remove does not throw, and the result is ignored: a file already gone needs
// no handling.
void removePhoto(const std::string& path) {
  std::error_code error;
  fs::remove(path, error);
}

bool isShowing(const engine::Node* overlay) { return overlay && overlay->isRunning(); }

std::string contactMail() {
  return std::string(BuildSettings::kSupportEmail) + "|Feedback about Mibbo Hospital! (desktop) V" +
         BuildSettings::kVersion;
}

void startOver() {
  engine::Application* application = engine::Application::getInstance();
  if (!application || !application->startOver()) MB_LOGW(kTag, "the game could not start again");
}

}  // namespace

// The low 32 bits of the clock seed the numbers; a fixed seed in the other constructor repeats the
// same run of questions.
GatedShellBridge::GatedShellBridge(ShellBridge& shell)
    : GatedShellBridge(shell, static_cast<std::uint32_t>(engine::Clock::nowMicroseconds())) {}

GatedShellBridge::GatedShellBridge(ShellBridge& shell, std::uint32_t seed) : shell_(shell), random_(seed) {}

GatedShellBridge::~GatedShellBridge() = default;

void GatedShellBridge::actionVoid(int action, const std::string& text) {
  switch (action) {
    case ShellAction::kOpenUrl:
    case ShellAction::kSendMail:
    case ShellAction::kSocialUpload:
    case ShellAction::kRatingNow:
      // The job copies text, because the answer comes after this call has returned and the
      // reference may be dead by then.
      askFirst([this, action, text] { shell_.actionVoid(action, text); });
      break;
    case ShellAction::kParentsPage: askFirst([this, text] { openParentsPage(text); }); break;
    case ShellAction::kSavedToGallery:
      // A path outside the pending gallery is not ours to move or delete, so its report goes
      // straight on.
      if (!isPendingPhoto(text)) {
        shell_.actionVoid(action, text);
        break;
      }
      askFirst([this, text] { moveToGallery(text); }, [text] { removePhoto(text); });
      break;
    default: shell_.actionVoid(action, text); break;
  }
}

std::string GatedShellBridge::actionReturnString(int action, const std::string& text) {
  // The game gets the pending folder here. The real one has to be asked of shell_ directly, as
  // moveToGallery does; asking this bridge would name the pending folder again.
  if (action == ShellAction::kGalleryFolder) return pendingFolder(text);
  return shell_.actionReturnString(action, text);
}

bool GatedShellBridge::closeTopCard() {
  engine::Node* scene = runningScene();
  if (!scene) return false;
  ShellOverlay* top = nullptr;
  for (engine::Node* child : scene->getChildren())  // in z order: the last is on top
    if (auto* card = dynamic_cast<ShellOverlay*>(child); card && !card->isClosed()) top = card;
  if (top) top->close();
  return top != nullptr;
}

// gate_ is not cleared when its gate closes, so whether it still runs in a scene decides if it
// counts as open.
GrownUpGate* GatedShellBridge::openGate() const { return isShowing(gate_.get()) ? gate_.get() : nullptr; }
ParentsPage* GatedShellBridge::openPage() const { return isShowing(page_.get()) ? page_.get() : nullptr; }

// Either the gate takes over both outcomes, or dropped runs right here: when another gate is open,
// or this one cannot be made or shown. A refused photo is thus deleted at once. dropped is passed
// as a copy because it may still be needed below.
void GatedShellBridge::askFirst(Job job, Job dropped) {
  engine::RefPtr<GrownUpGate> gate;
  if (!openGate()) gate = GrownUpGate::create(GrownUpGate::pickNumber(random_()), std::move(job), dropped);
  if (!gate || !gate->openOn(runningScene())) {
    if (dropped) dropped();
    return;
  }
  gate_ = gate;
}

// "key|address": the page is this shell's own; the address is the maker's page for parents.
void GatedShellBridge::openParentsPage(const std::string& argument) {
  // The first bar splits the text: "a|b" gives the address "b". Without a bar, or with nothing
  // after it, the page gets no website link.
  const std::size_t bar = argument.find('|');
  const std::string address = bar == std::string::npos ? "" : argument.substr(bar + 1);
  ParentsPage::Links links;
  links.contact = [this] {
    askFirst([this] { shell_.actionVoid(ShellAction::kSendMail, contactMail()); });
  };
  if (!address.empty())
    links.website = [this, address] { askFirst([this, address] { shell_.actionVoid(ShellAction::kOpenUrl, address); }); };
  links.startOver = startOver;
  engine::RefPtr<ParentsPage> page(ParentsPage::create(std::move(links)));
  if (page && page->openOn(runningScene())) page_ = page;
}

bool GatedShellBridge::openPreview(const std::string& page) {
  const std::string parents = std::string(BuildSettings::kParentsPageKey) + "|" + BuildSettings::kParentsPageUrl;
  if (page == "gate") actionVoid(ShellAction::kParentsPage, parents);
  // Opened directly, without the gate that actionVoid would put before it.
  if (page == "parents" || page == "restart") openParentsPage(parents);
  if (page == "restart" && openPage()) {
    engine::RefPtr<StartOverQuestion> question(StartOverQuestion::create(StartOverQuestion::kFirst, nullptr));
    if (question) question->openOn(runningScene());
  }
  return openGate() || openPage();
}

// --- The gallery ---

std::string GatedShellBridge::pendingGallery() const {
  const std::string temporary = shell_.actionReturnString(ShellAction::kTemporaryFolder, "");
  return temporary.empty() ? "" : temporary + "gallery";
}

// Without a private folder no folder is named, and the game writes no photo.
std::string GatedShellBridge::pendingFolder(const std::string& album) const {
  const std::string root = pendingGallery();
  if (root.empty()) return "";
  const fs::path folder = fs::path(root) / DesktopShellBridge::albumName(album);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) MB_LOGW(kTag, "cannot create %s: %s", folder.c_str(), error.message().c_str());
  return error ? "" : folder.string();
}

// A file directly inside an album of the pending gallery.
bool GatedShellBridge::isPendingPhoto(const std::string& path) const {
  const std::string root = pendingGallery();
  if (root.empty()) return false;
  // With the root /t/gallery, /t/gallery/Pets/1.png becomes Pets/1.png, two parts, and is
  // accepted. /t/gallery/1.png has one part; /t/1.png becomes ../1.png, two parts but starting
  // with "..", and is refused.
  const fs::path inside = fs::path(path).lexically_normal().lexically_relative(root);
  const auto parts = std::distance(inside.begin(), inside.end());
  return parts == 2 && *inside.begin() != ".." && *inside.begin() != ".";
}

void GatedShellBridge::moveToGallery(const std::string& path) {
  const fs::path from(path);
  const std::string album = from.parent_path().filename().string();
  const fs::path to = fs::path(shell_.actionReturnString(ShellAction::kGalleryFolder, album)) / from.filename();
  std::error_code error;
  fs::rename(from, to, error);
  if (error) {  // the gallery may lie on another file system
    error.clear();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    removePhoto(path);
  }
  if (error) {
    MB_LOGW(kTag, "cannot put the photo into the gallery: %s", error.message().c_str());
    return;
  }
  // The shell hears of the photo only now, under its final path; after a failure it hears nothing.
  shell_.actionVoid(ShellAction::kSavedToGallery, to.string());
}

}  // namespace mibbo::desktop
