#pragma once

#include <source_location>
#include <string>

namespace wb::test {

// Every test runs under an error watch: a test in which the engine logs an error fails, unless the
// test declared that error beforehand or afterwards with ExpectError. So a misspelt operation name,
// a missing asset or a bad scene file fails the test that caused it instead of only logging.
//
//   ExpectError("has no operation \"LevelUpp\"");   // some error line of this test contains this
//
// Each declaration must be met by at least one error line of the test (an error that stops being
// reported is a fault too), and each error line must contain one of the declared texts. Warnings and
// plain lines are never judged.
void ExpectError(const std::string& fragment, std::source_location where = std::source_location::current());

// Hands the watch an error line that was logged somewhere else (the game process of an end-to-end
// test), to be judged like the engine's own.
void ReportError(const std::string& line);

// Puts the watch in GoogleTest's listeners; the test main (support/TestMain.cpp) calls it.
void InstallErrorWatch();

} // namespace wb::test
