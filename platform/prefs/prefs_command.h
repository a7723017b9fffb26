#pragma once
// `outrigger prefs list | get KEY | set KEY VALUE | reset`: the store from the command line.

#include <ostream>
#include <string>
#include <vector>

namespace og {

class PrefStore;

/// Runs one prefs command (`args` starts after "prefs"). list prints "key<TAB>int|float<TAB>value"
/// lines; set takes an integer literal as an int and a literal with a '.' as a float; set and
/// reset flush before returning. Returns 0, or 2 with a message on `err` for bad arguments.
int runPrefsCommand(const std::vector<std::string>& args, PrefStore& store, std::ostream& out, std::ostream& err);

}  // namespace og
