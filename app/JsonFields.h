#pragma once

#include <json/value.h>

#include <string>

// Members of a catalogue element. jsoncpp's own accessors throw on a value of the wrong kind;
// these never do, so a catalogue with a wrong type loads with 0 or "" instead of ending the game.
class JsonFields {
 public:
  // The member key of an object as an integer or a string; 0 or "" when the element is not an
  // object, the member is missing, or it has another kind (logged).
  static int readInt(const Json::Value& object, const char* key);
  static std::string readString(const Json::Value& object, const char* key);
};
