/*
 * Checks the roster of patients, a property list copied from a template into the writable folder
 * and then changed in place by daily draws, status changes and visits brought on by a story. Most
 * tests seed a date or a roster, call PData and read the file back from disk, so they check what
 * was saved and not only what PData answers. The story catalogue ties stories to patients: patient
 * k owns 2k - 1 and 2k. The last test kills writers at random moments to show that the file stays
 * readable.
 */
#include "app/PData.h"

#include "app/GameLogMessages.h"
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>

#include "GameDataFixture.h"
#include "engine/base/Plist.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::PlistDictionary;
using engine::PlistValue;

// Starts with the game's stories and template but no writable copy, so the first call that needs
// the roster has to make one.
class PDataTest : public mibbo::testing::GameDataFixture {
 protected:
  void SetUp() override {
    GameDataFixture::SetUp();
    writeGameStories();
    writeTemplate(gamePatients());
  }

  std::string rosterPath() const { return writable.file(PData::kFileName); }

  // The writable copy as it is on disk; fails the test when it does not parse.
  std::vector<PlistDictionary> patientsOnDisk() const {
    auto roster = engine::Plist::readDictionary(rosterPath());
    // An expectation and not an assertion, since an assertion can't be used in a function that
    // returns a value. An unreadable file gives an empty list.
    EXPECT_TRUE(roster.has_value());
    std::vector<PlistDictionary> patients;
    if (roster && roster->getArray("patients"))
      for (const auto& p : *roster->getArray("patients")) patients.push_back(*p.asDictionary());
    return patients;
  }

  // Writes a roster whose first patients are chosen with the given statuses.
  void writeRosterWithStatuses(const std::vector<int>& statuses) {
    // Starts from the template's text and not from the file on disk, so earlier changes don't leak
    // in.
    auto roster = *engine::Plist::parseDictionary(rosterXml(gamePatients()));
    auto& patients = *roster.find("patients")->asArray();
    // The patient at index i gets seat i + 1: {1, 0} puts patient 1 on seat 1 with status 1 and
    // patient 2 on seat 2 waiting. The rest stay unchosen on seat 0.
    for (std::size_t i = 0; i < statuses.size(); ++i) {
      auto& patient = *patients.at(i).asDictionary();
      patient.set("ischoosed", PlistValue("true"));
      patient.set("status", PlistValue(std::to_string(statuses[i])));
      patient.set("sitNum", PlistValue(std::to_string(i + 1)));
    }
    ASSERT_TRUE(engine::Plist::writeFile(rosterPath(), PlistValue(roster)));
  }

  // Tells whether the file was replaced by a new one, which the text can't show when the contents
  // stay the same.
  ino_t rosterInode() const {
    struct stat info {};
    stat(rosterPath().c_str(), &info);
    return info.st_ino;
  }
};

// What every draw must leave: exactly `count` patients chosen, waiting, on distinct seats 1 ... 6
// with a story of their own model; everybody else unchosen on seat 0.
void expectDrawnRoster(const std::vector<PlistDictionary>& patients, int count) {
  ASSERT_EQ(patients.size(), 7u);
  std::set<std::string> seats;
  int chosen = 0;
  for (const auto& p : patients) {
    bool isChosen = p.getString("ischoosed") == "true";
    EXPECT_TRUE(isChosen || p.getString("ischoosed") == "false");
    EXPECT_EQ(p.getString("status"), "0");
    if (!isChosen) {
      EXPECT_EQ(p.getString("sitNum"), "0");
      continue;
    }
    ++chosen;
    // Equal seats collapse in the set, so a shared seat makes it smaller than the number of chosen
    // patients.
    seats.insert(p.getString("sitNum"));
    EXPECT_GE(p.getInteger("sitNum"), 1);
    EXPECT_LE(p.getInteger("sitNum"), 6);
    int story = static_cast<int>(p.getInteger("story"));
    // Integer division gives the owner of a story: 7 and 8 both lead to patient 4.
    EXPECT_EQ((story + 1) / 2, p.getInteger("id")) << "story " << story;
  }
  EXPECT_EQ(chosen, count);
  EXPECT_EQ(static_cast<int>(seats.size()), count) << "seats are not distinct";
}

TEST_F(PDataTest, FirstInstallCopiesTheTemplateAndDrawsOnePatient) {
  // Kept for the last check, which shows that the draw changes the copy and leaves the template
  // alone.
  std::string templateText = resources.read("config/PatientsInfor.plist");
  // Asking for the file name is already enough to make the copy and draw the first day's patients.
  EXPECT_EQ(PData::getPatientFileName(), rosterPath());
  auto patients = patientsOnDisk();
  // The empty store stands for 1 January 2020, a day with one patient.
  expectDrawnRoster(patients, 1);
  for (std::size_t i = 0; i < patients.size(); ++i) {
    EXPECT_EQ(patients[i].getString("name"), "patient" + std::to_string(i + 1));
    EXPECT_EQ(patients[i].getString("realname"), "Real patient" + std::to_string(i + 1));
    EXPECT_EQ(patients[i].getString("mood"), "sleepy & shy");
    // Values changed by the draw must stay strings, like those in the template.
    for (const auto& [key, value] : patients[i])
      EXPECT_EQ(value.type(), PlistValue::Type::String) << key;
  }
  EXPECT_EQ(PData::getPatients().size(), 1u);
  EXPECT_EQ(resources.read("config/PatientsInfor.plist"), templateText);
}

TEST_F(PDataTest, DrawSizeFollowsTheSavedDate) {
  struct Case { int year, month, day; std::set<int> counts; };
  // Only the first three days of January 2020 have a fixed number. The second of January in
  // another year draws 3 or 4 like other days.
  const Case cases[] = {
      {2020, 1, 1, {1}},    {2020, 1, 2, {2}},    {2020, 1, 3, {3}},
      {2020, 1, 4, {3, 4}}, {2020, 2, 1, {3, 4}}, {2021, 1, 2, {3, 4}},
  };
  PData::createPatientPlist();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    saveDate(c.year, c.month, c.day);
    std::set<int> seen;
    // Repeated so that both sizes turn up where two are possible; the set is compared with the
    // expected one below.
    for (int draw = 0; draw < 40; ++draw) {
      PData::setNextPatinets();
      auto patients = patientsOnDisk();
      int count = PData::getPatientsCountOfCurrentDay();
      ASSERT_TRUE(c.counts.count(count)) << "drew " << count;
      expectDrawnRoster(patients, count);
      seen.insert(count);
    }
    EXPECT_EQ(seen, c.counts);
  }
}

TEST_F(PDataTest, APatientNeverBringsTheSameStoryTwoDaysRunning) {
  saveDate(2020, 5, 5);
  PData::createPatientPlist();
  for (int day = 0; day < 60; ++day) {
    std::vector<PlistDictionary> before = patientsOnDisk();
    PData::setNextPatinets();
    std::vector<PlistDictionary> after = patientsOnDisk();
    for (std::size_t i = 0; i < after.size(); ++i) {
      // A patient who stays at home keeps the old story, so the comparison always runs from one
      // visit to the next, even with days in between.
      if (after[i].getString("ischoosed") != "true") continue;
      int previous = static_cast<int>(before[i].getInteger("story"));
      // The other story of the pair: 7 becomes 8 and 8 becomes 7.
      int expected = previous % 2 ? previous + 1 : previous - 1;
      EXPECT_EQ(after[i].getInteger("story"), expected) << "patient " << i << " day " << day;
    }
  }
}

TEST_F(PDataTest, AModelWithOneStoryKeepsItInsteadOfTakingAnotherModelsStory) {
  // Model 1 has only story 1; story 2 belongs to model 9.
  writeStories({storyJson(1, 1, "one01"), storyJson(2, 9, "nine01")});
  saveDate(2020, 6, 1);
  PData::createPatientPlist();
  for (int day = 0; day < 20; ++day) {
    PData::setNextPatinets();
    for (const auto& p : patientsOnDisk())
      EXPECT_EQ(p.getInteger("story"), 2 * p.getInteger("id") - 1) << p.getString("name");
  }
  EXPECT_GT(log.count(toLogId(GameLogId::PatientWithoutStory)), 0);
}

TEST_F(PDataTest, AMissingOrBrokenCopyIsRebuiltFromTheTemplate) {
  struct Case { const char* name; const char* content; GameLogId logged; };
  const Case cases[] = {
      {"missing", nullptr, GameLogId::RosterFromTemplate},
      {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>pat", GameLogId::RosterUnparsable},
      {"empty", "", GameLogId::RosterUnparsable},
      {"no patients", "<plist version=\"1.0\"><dict><key>x</key><string>1</string></dict></plist>",
       GameLogId::RosterWithoutPatients},
      {"patients not dictionaries",
       "<plist version=\"1.0\"><dict><key>patients</key><array><string>1</string></array></dict>"
       "</plist>", GameLogId::RosterWithoutPatients},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must log its own message, so those of the previous one are dropped.
    log.clear();
    std::remove(rosterPath().c_str());
    // An empty text is still not a null pointer: the "empty" case writes a file without content,
    // the "missing" case writes none.
    if (c.content) writable.write(PData::kFileName, c.content);
    EXPECT_EQ(PData::getPatients().size(), 1u);
    expectDrawnRoster(patientsOnDisk(), 1);
    EXPECT_GT(log.count(toLogId(c.logged)), 0);
  }
}

TEST_F(PDataTest, WithoutATemplateTheRosterIsEmptyAndNothingIsWritten) {
  // Removed before the first call, so there is neither a copy nor anything to make one from.
  std::remove(resources.file("config/PatientsInfor.plist").c_str());
  EXPECT_TRUE(PData::getPatients().empty());
  // Changes to a roster that can't be made are dropped and must not leave an empty file behind.
  PData::changeStatus(kPatientCured, 1);
  PData::setNextPatinets();
  EXPECT_EQ(PData::getPatientsCountOfCurrentDay(), 0);
  EXPECT_FALSE(writable.exists(PData::kFileName));
  EXPECT_GT(log.count(toLogId(GameLogId::RosterTemplateUnreadable)), 0);
}

TEST_F(PDataTest, ChangeStatusSetsEveryEntryOfTheStoryAndAlwaysRewritesTheFile) {
  writeRosterWithStatuses({0, 0});
  // Story 3 is 2 * 2 - 1, so it belongs to patient 2, found at index 1 below.
  PData::changeStatus(kPatientCured, 3);  // patient 2, chosen
  PData::changeStatus(kPatientGaveUp, 7);  // patient 4, not chosen
  auto patients = patientsOnDisk();
  EXPECT_EQ(patients[1].getString("status"), "1");
  EXPECT_EQ(patients[3].getString("status"), "3");
  EXPECT_EQ(PData::getPatientByStoryId(3)->getString("name"), "patient2");
  EXPECT_FALSE(PData::getPatientByStoryId(7).has_value());  // not on today's roster

  std::string before = writable.read(PData::kFileName);
  ino_t inode = rosterInode();
  // No patient has story 99: the text stays the same, yet the file is replaced and gets a new
  // inode.
  PData::changeStatus(kPatientDischarged, 99);
  EXPECT_EQ(writable.read(PData::kFileName), before);
  EXPECT_NE(rosterInode(), inode) << "the file was not rewritten";
}

TEST_F(PDataTest, BringingAStorysPatientSeatsItWaitingWithThatStory) {
  // Patient 1 is cured on seat 1 and patient 2 waits on seat 2, which leaves seat 3 as the lowest
  // free one.
  writeRosterWithStatuses({kPatientCured, kPatientWaiting});
  EXPECT_TRUE(PData::bringPatientOfStory(7));  // patient 4, at home: the lowest free seat
  EXPECT_TRUE(PData::bringPatientOfStory(2));  // patient 1, cured on seat 1: stays there
  auto patients = patientsOnDisk();
  struct Expected { std::size_t index; const char* seat; const char* story; };
  // Index 3 is patient 4, newly seated. Index 0 is patient 1, who keeps seat 1 but waits again,
  // now with story 2.
  for (Expected e : {Expected{3, "3", "7"}, Expected{0, "1", "2"}}) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(patients[e.index].getString("ischoosed"), "true");
    EXPECT_EQ(patients[e.index].getString("sitNum"), e.seat);
    EXPECT_EQ(patients[e.index].getString("story"), e.story);
    EXPECT_EQ(patients[e.index].getString("status"), "0");
  }
  EXPECT_EQ(PData::getPatientByStoryId(7)->getString("name"), "patient4");

  std::string before = writable.read(PData::kFileName);
  EXPECT_FALSE(PData::bringPatientOfStory(99));  // no such story
  EXPECT_EQ(writable.read(PData::kFileName), before);
  // Six patients take all six seats, so patient 7 can't be seated and the file must stay as it
  // was.
  writeRosterWithStatuses({0, 0, 0, 0, 0, 0});
  before = writable.read(PData::kFileName);
  EXPECT_FALSE(PData::bringPatientOfStory(13));  // patient 7, and every seat is taken
  EXPECT_EQ(writable.read(PData::kFileName), before);
}

TEST_F(PDataTest, CountsAndStarsOfTheDay) {
  // Statuses 1 and 2 count as cured, 0 as waiting and 3 as neither. The most stars possible is one
  // less than the patients; those earned are one less than the cured, but not below 0. With {2, 3,
  // 0, 1} that gives 2 cured, 1 waiting, 3 possible stars and 1 earned.
  struct Case { std::vector<int> statuses; int cured, waiting, maxStars, realStars; };
  const Case cases[] = {
      {{0}, 0, 1, 0, 0},
      {{0, 0, 0}, 0, 3, 2, 0},
      {{1, 0, 3}, 1, 1, 2, 0},
      {{1, 2, 2}, 3, 0, 2, 2},
      {{2, 3, 0, 1}, 2, 1, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.statuses));
    writeRosterWithStatuses(c.statuses);
    EXPECT_EQ(PData::getPatientsCountOfCurrentDay(), static_cast<int>(c.statuses.size()));
    EXPECT_EQ(PData::getCuredPatientsCount(), c.cured);
    EXPECT_EQ(PData::getNotCurePatientsCount(), c.waiting);
    EXPECT_EQ(PData::getMaxStarsCountOfCurrentDay(), c.maxStars);
    EXPECT_EQ(PData::getRealStarCountOfCurrentDay(), c.realStars);
  }
}

// The environment can make the crash test longer or shorter. Text that is not a number reads as 0,
// and then no writer is started.
int crashIterations() {
  const char* value = std::getenv("MIBBO_CRASH_ITERATIONS");
  return value ? std::atoi(value) : 500;
}

// The body of a child process, which ends only when the parent kills it. Stories run from 1 to 14
// and start over, so status changes and draws keep rewriting the file.
[[noreturn]] void rewriteRosterForever() {
  for (int story = 1;; story = story % 14 + 1) {
    PData::changeStatus(kPatientCured, story);
    PData::setNextPatinets();
  }
}

TEST_F(PDataTest, ARosterWriteKilledPartWayLeavesAFileThatParses) {
  saveDate(2020, 3, 1);
  PData::createPatientPlist();
  engine::Runtime::end(engine::Runtime::kStore);  // the writers open their own connection
  // The seed repeats the same waits, though where a kill lands still depends on how the system
  // schedules the child.
  std::mt19937 random(7);
  for (int i = 0, n = crashIterations(); i < n; ++i) {
    pid_t child = fork();
    if (child == 0) rewriteRosterForever();
    // Up to 4 ms, so the kill may come before, between or in the middle of writes.
    usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
    kill(child, SIGKILL);
    // Waits until the child is really gone, so that nothing writes while the file is read, and no
    // dead processes pile up.
    waitpid(child, nullptr, 0);
    // Read directly and not through PData, which would rebuild a broken file from the template and
    // so hide the damage.
    auto roster = engine::Plist::readDictionary(rosterPath());
    ASSERT_TRUE(roster.has_value()) << "iteration " << i;
    ASSERT_NE(roster->getArray("patients"), nullptr);
    ASSERT_EQ(roster->getArray("patients")->size(), 7u) << "iteration " << i;
  }
  log.clear();
  // One undisturbed write must also clear away the temporary files that killed writers left
  // behind.
  PData::changeStatus(kPatientCured, 1);
  for (const auto& entry : std::filesystem::directory_iterator(writable.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
}

}  // namespace
