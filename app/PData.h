#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/PatientStatus.h"
#include "engine/base/PlistDictionary.h"

// The patient roster: the writable property list "PatientsInfor.plist", copied from the template
// "config/PatientsInfor.plist". Nothing is cached: every function reads the file afresh and
// writes it back (atomically) when it changes something. All values in the file are strings.
// Main thread only.
class PData {
 public:
  static constexpr const char* kTemplateName = "config/PatientsInfor.plist";
  static constexpr const char* kFileName = "PatientsInfor.plist";
  // While staging (inside a ProgressChange), the roster is read from and written to this copy
  // beside it, once it exists; promoteStagedRoster puts it in the roster's place.
  static constexpr const char* kStagedFileName = "PatientsInfor.plist.staged";

  // The writable copy's full path; the copy is made first when it is missing or does not parse.
  static std::string getPatientFileName();
  // Copies the template and draws the first roster when the writable copy is missing or broken.
  static void createPatientPlist();
  // Removes the writable copy; the next use copies the template again and draws a first roster.
  static bool removeWritableCopy();
  // Draws the day's patients for the saved date: each gets a distinct seat and a new story.
  static void setNextPatinets();

  // Makes the story's patient one of today's, waiting with that story: on its seat if it has one,
  // else on the lowest free seat. False for a story without a patient or with no seat left.
  // (Launching straight into a scene of a story needs its patient in the roster.)
  static bool bringPatientOfStory(int story);

  static std::vector<engine::PlistDictionary> getPatients();  // today's, in file order
  static std::optional<engine::PlistDictionary> getPatientByStoryId(int story);
  // Sets the status of every entry with that story, on today's roster or not; always rewrites.
  static void changeStatus(PatientStatus status, int story);

  static int getPatientsCountOfCurrentDay();
  static int getCuredPatientsCount();    // today's with status cured or discharged
  static int getNotCurePatientsCount();  // today's still waiting
  static int getMaxStarsCountOfCurrentDay();
  static int getRealStarCountOfCurrentDay();  // never below 0

  static void setStaging(bool staging);
  static bool hasStagedRoster();
  // The staged copy replaces the roster (atomically) and goes; false when it could not.
  static bool promoteStagedRoster();
  static void discardStagedRoster();
};
