#pragma once

#include <map>
#include <string>

namespace mibbo::testing {

// Every key of the saved-settings store with its value as text, read from the store's file by a
// connection of its own: what a later launch would find.
std::map<std::string, std::string> savedKeys();

}  // namespace mibbo::testing
