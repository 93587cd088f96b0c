/*
 * Rewrites the saved patient file so that a test decides who is in today's roster. The whole
 * property list is read, changed in memory and written back to the same path, while the status
 * lookup goes through PData instead of the file.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/PData.h"
#include "engine/base/Plist.h"

namespace mibbo::testing {

struct Seated {
  const char* name;
  int status;
  int seat;
  int story;
};

// Today's roster: exactly these patients are chosen, the others stay home.
inline void writeRoster(const std::vector<Seated>& seated) {
  using engine::PlistValue;
  std::string path = PData::getPatientFileName();
  auto roster = engine::Plist::readDictionary(path);
  ASSERT_TRUE(roster.has_value());
  auto& patients = *roster->find("patients")->asArray();
  for (std::size_t i = 0; i < patients.size(); ++i) {
    auto& patient = *patients.at(i).asDictionary();
    // Each entry is reset before the names are compared, so a patient chosen by an earlier roster
    // drops out; status and story keep their old values. A name that is not in the file is
    // silently ignored.
    patient.set("ischoosed", PlistValue("false"));
    patient.set("sitNum", PlistValue("0"));
    for (const Seated& s : seated) {
      if (patient.getString("name") != s.name) continue;
      patient.set("ischoosed", PlistValue("true"));
      patient.set("status", PlistValue(std::to_string(s.status)));
      patient.set("sitNum", PlistValue(std::to_string(s.seat)));
      patient.set("story", PlistValue(std::to_string(s.story)));
    }
  }
  ASSERT_TRUE(engine::Plist::writeFile(path, PlistValue(*roster)));
}

// The roster status of a patient by name; -1 when there is none.
inline int statusOf(const char* name) {
  for (const auto& p : PData::getPatients())
    if (p.getString("name") == name) return static_cast<int>(p.getInteger("status"));
  return -1;
}

}  // namespace mibbo::testing
