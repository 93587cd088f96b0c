#pragma once

// A roster patient's state over one day; stored in the roster as its number.
enum PatientStatus {
  kPatientWaiting = 0,     // drawn for the day
  kPatientCured = 1,       // the completion card was left after a cure
  kPatientDischarged = 2,  // waved goodbye in the hall and paid its hearts
  kPatientGaveUp = 3,      // left the hall untreated
};
