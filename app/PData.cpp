/*
 * Keeps the patients in a plist roster that is read from disk for each query and written back
 * whole after a change, so no roster stays in memory between calls. On first use the template is
 * copied to the writable path and patients are drawn for the saved date. While staging is on,
 * writes go to a separate copy, which promoteStagedRoster() puts in place or discardStagedRoster()
 * drops.
 */
#include "app/PData.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/GameLogMessages.h"
#include "app/SettingKeys.h"
#include "app/StoryConfig.h"
#include "app/StoryModel.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Plist.h"
#include "platform/QVUtils.h"

using engine::PlistArray;
using engine::PlistDictionary;
using engine::PlistValue;

namespace {

constexpr const char* kTag = "PData";
constexpr int kSeatCount = 6;

// One switch for the whole process: it redirects the roster changes of every caller, so it must be
// turned off again when the change is over.
bool staging = false;

std::string writablePath() {
  return engine::FileUtils::getInstance()->getWritablePath() + PData::kFileName;
}

std::string stagedPath() {
  return engine::FileUtils::getInstance()->getWritablePath() + PData::kStagedFileName;
}

// Where roster reads and writes go: the staged copy while staging, once it exists.
std::string currentPath() {
  // Until the first staged write, reads come from the roster in place, so a staged change starts
  // from the current state and its later steps see its earlier ones. The other branch also creates
  // a missing roster.
  return staging && PData::hasStagedRoster() ? stagedPath() : PData::getPatientFileName();
}

PlistArray* patientsOf(PlistDictionary& roster) {
  PlistValue* patients = roster.find("patients");
  return patients ? patients->asArray() : nullptr;
}

// A roster is a dictionary whose "patients" is an array of dictionaries.
bool hasRosterShape(PlistDictionary& roster) {
  PlistArray* patients = patientsOf(roster);
  // An empty array passes too. forEachPatient() relies on this check, as it dereferences each
  // entry as a dictionary.
  return patients && std::all_of(patients->begin(), patients->end(),
                                 [](const PlistValue& patient) { return patient.isDictionary(); });
}

// Answers nothing both for a file that cannot be read and for one of the wrong shape, so callers
// need only one test.
std::optional<PlistDictionary> readRoster(const std::string& name) {
  auto roster = engine::Plist::readDictionary(name);
  if (roster && !hasRosterShape(*roster)) {
    GAME_LOG(Error, kTag, RosterWithoutPatients, name.c_str());
    return std::nullopt;
  }
  return roster;
}

PlistDictionary loadRoster() {
  // The empty dictionary has no "patients", so queries on it find nobody and saveRoster() refuses
  // to write it.
  return readRoster(currentPath()).value_or(PlistDictionary());
}

// A roster without patients (the template could not be read) is never written. What a write
// killed part-way left behind goes first; the game is the roster's only writer.
void saveRoster(PlistDictionary& roster) {
  if (!patientsOf(roster)) return;
  // Depends on the switch alone, unlike currentPath(): the first staged write is what creates the
  // staged copy.
  const std::string path = staging ? stagedPath() : writablePath();
  engine::AtomicFile::removeLeftovers(path);
  engine::Plist::writeFile(path, PlistValue(roster));
}

// Visits in file order and passes each entry by reference, so a visitor's changes land in the
// roster in memory and last only if saveRoster() follows.
void forEachPatient(PlistDictionary& roster, const std::function<void(PlistDictionary&)>& visit) {
  if (PlistArray* patients = patientsOf(roster))
    for (PlistValue& patient : *patients) visit(*patient.asDictionary());
}

// Only patients drawn for today are counted; the caller's test then picks among their statuses.
int countToday(const std::function<bool(int status)>& counts) {
  PlistDictionary roster = loadRoster();
  int count = 0;
  forEachPatient(roster, [&](PlistDictionary& patient) {
    if (patient.getBool("ischoosed") && counts(static_cast<int>(patient.getInteger("status"))))
      ++count;
  });
  return count;
}

int storyOf(const PlistDictionary& patient) {
  return static_cast<int>(patient.getInteger("story"));
}

// Numbers, like the flags below, are written as plist strings and read back with getInteger() and
// getBool().
void setNumber(PlistDictionary& patient, const char* key, long number) {
  patient.set(key, PlistValue(std::to_string(number)));
}

void setFlag(PlistDictionary& patient, const char* key, bool flag) {
  patient.set(key, PlistValue(flag ? "true" : "false"));
}

// One patient on 2020-01-01 (or before in that month), two on the 2nd, three on the 3rd, then
// three or four.
int patientCountForSavedDate() {
  int year = SettingKeys::kYear.read();
  int month = SettingKeys::kMonth.read();
  int day = SettingKeys::kDay.read();
  // 2 January 2020 gives two patients, and a saved day of 0 still gives one. Later dates add a
  // draw of 0 or 1 to three.
  if (year == 2020 && month == 1 && day <= 3) return std::max(day, 1);
  return 3 + static_cast<int>(QVUtils::randomInt(2));
}

std::vector<int> shuffledSeats() {
  std::vector<int> seats(kSeatCount);
  for (int i = 0; i < kSeatCount; ++i) seats[i] = i + 1;
  // Each seat swaps with a random one at or before its own position, which leaves the numbers 1 to
  // 6 in random order without repeats.
  for (int k = 1; k < kSeatCount; ++k) std::swap(seats[k], seats[lrand48() % (k + 1)]);
  return seats;
}

// A story of the patient's model that differs from its current one where the model has another:
// a draw of the current story gives the other story of its odd/even pair, if that pair story
// belongs to the same model.
int nextStoryFor(const PlistDictionary& patient) {
  auto* stories = StoryConfig::sharedStoryConfig();
  int modelId = static_cast<int>(patient.getInteger("id"));
  int current = storyOf(patient);
  int drawn = stories->getStoryIdByModelId(modelId);
  // The catalogue answers -1 for a model without a story; the patient then keeps the one it has.
  if (drawn == -1) {
    GAME_LOG(Error, kTag, PatientWithoutStory, modelId, current);
    return current;
  }
  if (drawn != current) return drawn;
  // Stories pair up as 1 and 2, 3 and 4, and so on: 5 gives 6, and 6 gives 5.
  int pair = current % 2 != 0 ? current + 1 : current - 1;
  StoryModel* other = stories->findStoryModel(pair);
  return other && other->getModelId() == modelId ? pair : current;
}

void chooseNextPatients(PlistArray& patients, int wanted) {
  std::vector<int> seats = shuffledSeats();
  auto size = static_cast<long>(patients.size());
  // Bounded by the patients, so that the loop below can end, and by the seats, so that the seat
  // index stays in range. An empty roster makes it 0 and nothing is drawn.
  wanted = std::min({wanted, static_cast<int>(size), kSeatCount});
  for (int chosen = 0; chosen < wanted;) {
    auto index = static_cast<std::size_t>(QVUtils::randomInt(size));
    PlistDictionary& patient = *patients.at(index).asDictionary();
    // A patient drawn twice costs only another draw: the count and the next seat advance only for
    // a new one.
    if (patient.getBool("ischoosed")) continue;
    setNumber(patient, "sitNum", seats[static_cast<std::size_t>(chosen++)]);
    setFlag(patient, "ischoosed", true);
    setNumber(patient, "story", nextStoryFor(patient));
  }
}

// The first entry with the id wins. The pointer leads into the roster passed in, so it is good
// only while that roster lives and its array is not changed.
PlistDictionary* patientWithId(PlistDictionary& roster, int id) {
  PlistDictionary* found = nullptr;
  forEachPatient(roster, [&](PlistDictionary& patient) {
    if (!found && patient.getInteger("id") == id) found = &patient;
  });
  return found;
}

// 0 when all six are taken.
int lowestFreeSeat(PlistDictionary& roster) {
  // Indexed by seat number, so element 0 stays unused. With seats 1, 2 and 4 taken the answer is
  // 3.
  std::vector<bool> taken(kSeatCount + 1, false);
  forEachPatient(roster, [&](PlistDictionary& patient) {
    // A negative seat number turns into a huge unsigned one and fails the range check below.
    auto seat = static_cast<std::size_t>(patient.getInteger("sitNum"));
    if (patient.getBool("ischoosed") && seat >= 1 && seat < taken.size()) taken[seat] = true;
  });
  for (int seat = 1; seat <= kSeatCount; ++seat)
    if (!taken[static_cast<std::size_t>(seat)]) return seat;
  return 0;
}

}  // namespace

// A roster that is already gone counts as success, because removing a missing file sets no error.
// The next use builds a new one from the template.
bool PData::removeWritableCopy() {
  std::error_code error;
  std::filesystem::remove(writablePath(), error);
  if (error) MB_LOGE(kTag, "%s: %s", "cannot remove the roster", error.message().c_str());
  return !error;
}

// More than a getter: it makes sure a readable roster stands at the path, which can mean copying
// the template and drawing patients.
std::string PData::getPatientFileName() {
  createPatientPlist();
  return writablePath();
}

void PData::createPatientPlist() {
  // Without the flag, a freshly written file that did not read back would start the creation again
  // from inside the draw, without end.
  static bool creating = false;  // the first draw reads the roster back through here
  std::string path = writablePath();
  bool exists = engine::FileUtils::getInstance()->isFileExist(path);
  // A file that reads well is left alone. One that exists but cannot be used is replaced, and the
  // progress in it is lost.
  if (creating || (exists && readRoster(path))) return;
  if (exists) GAME_LOG(Error, kTag, RosterUnparsable, path.c_str());
  else GAME_LOG(Info, kTag, RosterFromTemplate, path.c_str());
  auto roster = readRoster(kTemplateName);
  if (!roster) {
    GAME_LOG(Error, kTag, RosterTemplateUnreadable, kTemplateName);
    return;
  }
  // When the copy cannot be written there is nothing to draw from, so the draw is skipped and the
  // next call tries again.
  if (!engine::Plist::writeFile(path, PlistValue(*roster))) return;
  creating = true;
  setNextPatinets();
  creating = false;
}

void PData::setNextPatinets() {
  PlistDictionary roster = loadRoster();
  PlistArray* patients = patientsOf(roster);
  if (!patients) return;
  int wanted = patientCountForSavedDate();
  // Clears everyone before drawing: chooseNextPatients() passes over flagged patients and would
  // loop forever if too few were free.
  forEachPatient(roster, [](PlistDictionary& patient) {
    setFlag(patient, "ischoosed", false);
    setNumber(patient, "status", kPatientWaiting);
    setNumber(patient, "sitNum", 0);
  });
  chooseNextPatients(*patients, wanted);
  saveRoster(roster);
}

bool PData::bringPatientOfStory(int story) {
  StoryModel* model = StoryConfig::sharedStoryConfig()->findStoryModel(story);
  PlistDictionary roster = loadRoster();
  PlistDictionary* patient = model ? patientWithId(roster, model->getModelId()) : nullptr;
  if (!patient) return false;
  // A patient already seated today keeps the seat; only one without a valid seat needs a free one.
  if (!patient->getBool("ischoosed") || patient->getInteger("sitNum") < 1) {
    int seat = lowestFreeSeat(roster);
    // With all six seats taken nothing is saved, so the roster stays as it was.
    if (seat == 0) return false;
    setNumber(*patient, "sitNum", seat);
    setFlag(*patient, "ischoosed", true);
  }
  setNumber(*patient, "story", story);
  // Also puts a patient who was already cured or discharged back to waiting.
  setNumber(*patient, "status", kPatientWaiting);
  saveRoster(roster);
  return true;
}

std::vector<PlistDictionary> PData::getPatients() {
  PlistDictionary roster = loadRoster();
  std::vector<PlistDictionary> today;
  forEachPatient(roster, [&](PlistDictionary& patient) {
    // Entries are copied, so changing the answer does not touch the roster.
    if (patient.getBool("ischoosed")) today.push_back(patient);
  });
  return today;
}

std::optional<PlistDictionary> PData::getPatientByStoryId(int story) {
  // Searches today's patients only; a patient who holds the story but was not drawn is not found.
  for (auto& patient : getPatients())
    if (storyOf(patient) == story) return patient;
  return std::nullopt;
}

void PData::changeStatus(PatientStatus status, int story) {
  PlistDictionary roster = loadRoster();
  forEachPatient(roster, [&](PlistDictionary& patient) {
    // Goes by story over the whole roster, not just today's patients. When none holds the story,
    // the roster is written back with its content unchanged.
    if (storyOf(patient) == story) setNumber(patient, "status", status);
  });
  saveRoster(roster);
}

int PData::getPatientsCountOfCurrentDay() {
  return countToday([](int) { return true; });
}

int PData::getCuredPatientsCount() {
  // A discharged patient was cured before leaving, so both statuses count.
  return countToday([](int s) { return s == kPatientCured || s == kPatientDischarged; });
}

int PData::getNotCurePatientsCount() {
  return countToday([](int s) { return s == kPatientWaiting; });
}

// One star fewer than patients: a day of four offers three.
int PData::getMaxStarsCountOfCurrentDay() { return getPatientsCountOfCurrentDay() - 1; }

// The first cure earns no star, so three cures give two; the lower bound keeps a day without cures
// at 0 instead of -1.
int PData::getRealStarCountOfCurrentDay() { return std::max(getCuredPatientsCount() - 1, 0); }

// --- Staging ---

void PData::setStaging(bool on) { staging = on; }

bool PData::hasStagedRoster() { return std::filesystem::exists(stagedPath()); }

bool PData::promoteStagedRoster() {
  auto bytes = engine::FileUtils::getInstance()->getFileData(stagedPath());
  // The staged copy is discarded only after this write succeeds, so a failure leaves it there for
  // another try.
  if (!bytes || !engine::AtomicFile::write(writablePath(), *bytes)) {
    MB_LOGE(kTag, "cannot put the staged roster %s in place", stagedPath().c_str());
    return false;
  }
  discardStagedRoster();
  return true;
}

void PData::discardStagedRoster() {
  std::error_code ignored;
  // A missing staged copy is the ordinary case when nothing was written, so errors are not
  // reported.
  std::filesystem::remove(stagedPath(), ignored);
  // Also clears what a staged write killed part-way may have left beside the copy.
  engine::AtomicFile::removeLeftovers(stagedPath());
}
