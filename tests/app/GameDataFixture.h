/*
 * Gives each game-data test a world of its own: temporary resource and writable folders, an empty
 * settings store and catalogues that are not yet loaded. A test first writes its stories, roster
 * template or date with the helpers here, then calls the game code, which reads those files on
 * first use. A catalogue that is already loaded doesn't notice a changed file until it is
 * unloaded.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/LevelUpConfig.h"
#include "app/StoryConfig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "engine/runtime/Runtime.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace mibbo::testing {

// A resource root and a writable folder of its own, a fresh settings store and no loaded
// catalogue. The story catalogue gives patient model k the stories 2k - 1 and 2k (k = 1 ... 7),
// like the game's; the roster template lists the seven patients with their odd story.
class GameDataFixture : public ::testing::Test {
 protected:
  struct Patient {
    int id;
    std::string name;
    int story;
  };

  void SetUp() override {
    engine::FileUtils::getInstance()->setResourceRoot(resources.path());
    engine::FileUtils::getInstance()->setWritablePath(writable.path());
    // Ended after the folders have been switched, so the store opened next doesn't carry over what
    // an earlier test saved.
    engine::Runtime::end(engine::Runtime::kStore);
    unloadCatalogues();
    // A fixed seed repeats the same draws from this generator in every run.
    srand48(20200101);
  }

  void TearDown() override {
    unloadCatalogues();
    engine::Runtime::end(engine::Runtime::kStore);
    engine::AutoreleasePool::current().drain();
  }

  // Dropping the shared catalogues makes the next request for one read its file again.
  static void unloadCatalogues() {
    StoryConfig::destory();
    LevelUpConfig::destory();
  }

  static std::string storyJson(int no, int modelId, const std::string& story) {
    // The tools and the bed are the same in every story. The story name goes in unescaped, so it
    // must not contain quotes or backslashes.
    return "{\"no\": " + std::to_string(no) + ", \"model\": \"model" + std::to_string(modelId) +
           "\", \"modelID\": " + std::to_string(modelId) + ", \"story\": \"" + story +
           "\", \"tool1\": 1, \"tool2\": 2, \"tool3\": 3, \"tool4\": 4, \"tool5\": 5, " +
           "\"tool6\": 6, \"bed\": 2}";
  }

  void writeStories(const std::vector<std::string>& elements) {
    std::string text = "[";
    // The text starts as a single bracket, so a length above 1 means that an element came before
    // and a comma is needed.
    for (const auto& element : elements) text += (text.size() > 1 ? ",\n" : "\n") + element;
    resources.write(StoryConfig::kFileName, text + "\n]\n");
  }

  void writeGameStories() {
    std::vector<std::string> elements;
    // Integer division pairs the stories: 7 and 8 both give model 4. The name pads the number to
    // two digits, such as "story07" and "story14".
    for (int no = 1; no <= 14; ++no)
      elements.push_back(storyJson(no, (no + 1) / 2, "story" + std::to_string(no / 10) +
                                                         std::to_string(no % 10)));
    writeStories(elements);
  }

  // The template as a property-list editor writes it: keys sorted, every value a string, and a
  // key of its own ("mood") that the game carries along.
  static std::string rosterXml(const std::vector<Patient>& patients) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
        "1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n"
        "<dict>\n\t<key>patients</key>\n\t<array>\n";
    for (const auto& p : patients) {
      // Names are inserted as they are and must not hold XML's special characters. The mood does
      // hold an escaped ampersand, which has to come back as a plain one after a round trip.
      xml += "\t\t<dict>\n\t\t\t<key>age</key>\n\t\t\t<string>7</string>\n"
             "\t\t\t<key>id</key>\n\t\t\t<string>" + std::to_string(p.id) + "</string>\n"
             "\t\t\t<key>ischoosed</key>\n\t\t\t<string>false</string>\n"
             "\t\t\t<key>mood</key>\n\t\t\t<string>sleepy &amp; shy</string>\n"
             "\t\t\t<key>name</key>\n\t\t\t<string>" + p.name + "</string>\n"
             "\t\t\t<key>realname</key>\n\t\t\t<string>Real " + p.name + "</string>\n"
             "\t\t\t<key>sitNum</key>\n\t\t\t<string>0</string>\n"
             "\t\t\t<key>status</key>\n\t\t\t<string>0</string>\n"
             "\t\t\t<key>story</key>\n\t\t\t<string>" + std::to_string(p.story) + "</string>\n"
             "\t\t</dict>\n";
    }
    return xml + "\t</array>\n</dict>\n</plist>\n";
  }

  static std::vector<Patient> gamePatients() {
    std::vector<Patient> patients;
    // Patient 4 gets story 7, the odd one of the pair 7 and 8.
    for (int id = 1; id <= 7; ++id) patients.push_back({id, "patient" + std::to_string(id), 2 * id - 1});
    return patients;
  }

  void writeTemplate(const std::vector<Patient>& patients) {
    // Written to the resource folder only; the copy in the writable folder is left for the game
    // code to make.
    resources.write("config/PatientsInfor.plist", rosterXml(patients));
  }

  void saveDate(int year, int month, int day) {
    auto* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey("year", year);
    settings->setIntegerForKey("month", month);
    settings->setIntegerForKey("day", day);
  }

  // Both folders are removed only after TearDown(), so the store is ended while they still exist.
  TemporaryFolder resources;
  TemporaryFolder writable;
  // Listens from before SetUp() on, so a test that wants only the messages of one step clears it
  // first.
  LogCapture log;
};

}  // namespace mibbo::testing
