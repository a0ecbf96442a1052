#pragma once

#include "words/Blocklist.h"

namespace wb::wordtools {

// A small blocklist with every kind of line: comments, blank lines, plain and never-on-tiles entries
// (marked "!"), odd spacing and case.
inline Blocklist SampleBlocklist() {
    return Blocklist::FromLines({"# violence", "kill", "", "  !Rape  ", "butt", "!SHIT", "#!cat"});
}

} // namespace wb::wordtools
