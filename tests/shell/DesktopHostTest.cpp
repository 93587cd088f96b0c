// Runs the desktop host binary headless, as `make run` does on a machine without a display.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/Image.h"
#include "screens/ScreenChecks.h"
#include "support/render/HeadlessGL.h"

namespace {

namespace fs = std::filesystem;
using mibbo::testing::TempFolder;

// Runs the desktop host as a child process, once or more per test, and judges it from outside: by
// its exit status, its printed text and the picture files it leaves. A test makes a temporary
// folder, passes its option text to runHost, which wraps it in a shell command, and reads the
// pictures once that call has returned. Colour counts tell a drawn scene from a blank one. The
// window test also starts a virtual X server, which must outlive the host that draws on it.
struct HostRun {
  // Stays -1 when the shell could not be started, so checks for 0 or 2 fail on a run that never
  // happened.
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

// The game writes its settings and roster under the data folder: the child gets a home of its own.
HostRun runHost(const std::string& arguments, const TempFolder& home, const std::string& display = "") {
  // The exports stand inside the parentheses of the command, so they reach whatever the arguments
  // start and leave the test process's own environment alone. With a display given,
  // SDL_VIDEODRIVER is unset, as an inherited value would choose the video driver instead.
  const std::string environment = "export HOME=" + home.file("") + " XDG_DATA_HOME=" + home.file("data") +
                                  " TMPDIR=" + home.file("") + "; " +
                                  (display.empty() ? "" : "unset SDL_VIDEODRIVER; export " + display + "; ");
  // The arguments go in unquoted: the shell splits them into words, and the window test can append
  // commands of its own. Paths in them must therefore hold no spaces or shell characters.
  const std::string command = "(" + environment + MIBBO_BINARY_DIR + "/shell/desktop/mibbo " + arguments + ") 2>&1";
  HostRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  // Called only after reading to the end of the output: closing earlier could break the pipe under
  // a host still printing.
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code, so it has to be unpacked; a shell ended by a
  // signal counts as -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Looks at every fourth pixel both ways, which for 1024x768 means 256 x 192 = 49152 samples. Alpha
// is ignored, so a cleared screen counts as one colour.
std::size_t distinctColours(const engine::Image& image) {
  std::set<std::uint32_t> colours;
  for (int y = 0; y < image.height(); y += 4) {
    for (int x = 0; x < image.width(); x += 4) {
      const engine::Color4B c = image.pixel(x, y);
      colours.insert(std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
    }
  }
  return colours.size();
}

TEST(DesktopHostTest, HeadlessRunWritesScreenshotsAlongTheWayAndAtTheEnd) {
  TempFolder folder;
  const std::string shot = folder.file("shots/run.png");
  fs::create_directories(folder.file("shots"));  // the host makes no folder for a screenshot
  const HostRun run = runHost("--headless --demo --seconds 4.5 --stats --screenshot " + shot, folder);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* name : {"shots/run-2s.png", "shots/run-4s.png", "shots/run.png"}) {
    EXPECT_NE(run.output.find("screenshot written to " + folder.file(name)), std::string::npos) << run.output;
    ASSERT_TRUE(fs::exists(folder.file(name))) << name;
    EXPECT_GT(fs::file_size(folder.file(name)), 1000u) << name;
  }
  // 4.5 seconds at 60 frames a second make 270 frames.
  EXPECT_NE(run.output.find("per frame over 270 frames"), std::string::npos) << run.output;

  engine::Image picture;
  ASSERT_TRUE(picture.initWithFile(shot));
  EXPECT_EQ(picture.width(), 1024);
  EXPECT_EQ(picture.height(), 768);
  EXPECT_GT(distinctColours(picture), 50u) << "the demo scene, not a cleared screen";
}

// The screenshot at 2 s is of the splash (3 s at least): as a phone's shell shows its launch
// screen, the desktop covers the splash with the launch picture until the game hands over.
TEST(DesktopHostTest, TheGameRunsHeadlessFromLaunchWithTheLaunchPictureOverTheSplash) {
  TempFolder folder;
  const HostRun run = runHost("--headless --seconds 3 --screenshot " + folder.file("game.png"), folder);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  engine::Image picture;
  ASSERT_TRUE(picture.initWithFile(folder.file("game.png"))) << run.output;
  EXPECT_EQ(picture.width(), 1024);
  EXPECT_EQ(picture.height(), 768);
  engine::Image splash;
  ASSERT_TRUE(splash.initWithFile(folder.file("game-2s.png"))) << run.output;
  EXPECT_GT(distinctColours(splash), 50u) << "the launch picture, not a black splash";
  // The colour count alone would pass a picture with a black bar at an edge; this fails on a
  // single black row or column.
  EXPECT_EQ(mibbo::testing::blackLine(splash), "");
}

TEST(DesktopHostTest, WindowSizeIsTheSizeOfThePicture) {
  TempFolder folder;
  const HostRun run =
      runHost("--headless --demo --seconds 0.5 --size 640x400 --screenshot " + folder.file("small.png"), folder);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  engine::Image picture;
  ASSERT_TRUE(picture.initWithFile(folder.file("small.png")));
  EXPECT_EQ(picture.width(), 640);
  EXPECT_EQ(picture.height(), 400);
}

// A virtual X display for the length of a test, when Xvfb is installed.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    if (!fs::exists("/usr/bin/Xvfb")) return;
    for (int attempt = 0; attempt < 5 && pid_ == 0; ++attempt) {
      // Gives 300 to 899. Process 1000 tries 700 first, then 797, so test processes running side
      // by side tend to start at different numbers.
      const int number = 300 + (getpid() + attempt * 97) % 600;
      // The lock file marks a number in use; skipping it still uses up one of the five attempts.
      if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
      // The server's own output is discarded, so the pipe carries only the process id that echo
      // prints.
      const std::string command = "Xvfb :" + std::to_string(number) +
                                  " -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & echo $!";
      FILE* pipe = popen(command.c_str(), "r");
      if (!pipe || std::fscanf(pipe, "%d", &pid_) != 1) pid_ = 0;
      if (pipe) pclose(pipe);
      display_ = ":" + std::to_string(number);
      // The server runs in the background and needs time to open its socket: wait for it in steps
      // of 30 ms, about 3 s at most.
      for (int i = 0; i < 100 && pid_ && !fs::exists("/tmp/.X11-unix/X" + std::to_string(number)); ++i) usleep(30000);
    }
  }
  ~VirtualDisplay() {
    // Without the check, kill with process id 0 would signal the test's whole process group.
    if (pid_) kill(pid_, SIGTERM);
  }
  bool ready() const { return pid_ != 0; }
  const std::string& name() const { return display_; }

 private:
  int pid_ = 0;
  std::string display_;
};

TEST(DesktopHostTest, WithADisplayItRunsInAWindowUntilAskedToQuit) {
  VirtualDisplay display;
  if (!display.ready()) GTEST_SKIP() << "Xvfb is not installed";
  TempFolder folder;
  // SDL turns SIGTERM into a quit request: the host must then close down cleanly.
  const HostRun run = runHost("--demo --stats & sleep 2; kill -TERM $!; wait $!", folder, "DISPLAY=" + display.name());
  // The closing wait passes on the host's own status, so a host that simply died of SIGTERM would
  // give 143 (128 + 15) here.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("per frame over"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("screenshot written"), std::string::npos) << "a window run writes no pictures";
}

TEST(DesktopHostTest, SceneOptionOpensTheTitleAtOnceInsteadOfTheSplash) {
  TempFolder folder;
  const std::string pictureFile = folder.file("title.png");
  // One second is shorter than the splash lasts, so the title can be in the picture only if the
  // splash was left out.
  const HostRun run =
      runHost("--headless --scene title --story 3 --mode challenge --seconds 1 --screenshot " + pictureFile, folder);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  engine::Image picture;
  ASSERT_TRUE(picture.initWithFile(pictureFile)) << run.output;
  EXPECT_GT(distinctColours(picture), 200u) << "the town of the title, not the blank splash";
}

TEST(DesktopHostTest, MalformedCommandLinesAreRefusedWithTheUsage) {
  for (const char* arguments : {"--size 10x", "--size 0x100", "--seconds -1", "--seconds soon", "--bogus",
                                "--screenshot", "--headless --scene", "--story 0", "--story two",
                                "--mode fast", "--shell-page home", "--autoplay 0", "--autoplay one",
                                "--seed -1"}) {
    // The temporary home lives until the end of this full statement, so it is still there while
    // the host runs.
    const HostRun run = runHost(arguments, TempFolder());
    // A status of 2 also tells a refusal from a binary the shell could not find, which gives 127.
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_NE(run.output.find("usage: mibbo"), std::string::npos) << arguments;
  }
}

// Paths that name nothing are refused before anything runs: no folder is made, no empty game.
TEST(DesktopHostTest, PathsThatNameNothingAreRefused) {
  const TempFolder home;
  // Only the path is put together; nothing creates it, so its existence after a run would be the
  // host's doing.
  const std::string missing = home.file("missing");
  const struct {
    std::string arguments, message;
  } cases[] = {
      {"--headless --seconds 1 --screenshot " + missing + "/folder/x.png", "no folder " + missing + "/folder"},
      {"--headless --seconds 1 --resources " + missing, "bad value for --resources: " + missing},
  };
  for (const auto& c : cases) {
    const HostRun run = runHost(c.arguments, home);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(missing)) << c.arguments;
  }
}

}  // namespace
