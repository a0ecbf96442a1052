/*
 * Turns error lines of the log into test failures. While a test runs, Hear puts each error line on
 * a list; ReportError adds to the same list and ExpectError to a second one. OnTestEnd takes both
 * and matches them: a line without a declaration fails the test, and so does a declaration without
 * a line. InstallErrorWatch has to run before the tests for this to happen.
 */
#include "support/ErrorWatch.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace wb::test {

namespace {

struct Expectation {
    std::string fragment;
    std::source_location where;
    bool met = false;
};

// Collects the error lines of the running test, and what it declared.
class ErrorWatchListener : public ::testing::EmptyTestEventListener {
public:
    static ErrorWatchListener& Instance() {
        static ErrorWatchListener* instance = new ErrorWatchListener; // owned by GoogleTest's list
        return *instance;
    }

    void Expect(const std::string& fragment, std::source_location where) {
        std::lock_guard lock(mutex_);
        expectations_.push_back({fragment, where});
    }

    void Report(const std::string& line) {
        std::lock_guard lock(mutex_);
        errors_.push_back(line);
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        {
            // The lists are emptied before the listener is set, so that no line heard for this
            // test is thrown away.
            std::lock_guard lock(mutex_);
            errors_.clear();
            expectations_.clear();
        }
        Debug::SetListener(&Hear, this);
    }

    // Failures raised here still belong to the test: GoogleTest tells this listener of the test's
    // end before it prints the result.
    void OnTestEnd(const ::testing::TestInfo& info) override {
        Debug::SetListener(nullptr, nullptr);
        std::vector<std::string> errors;
        std::vector<Expectation> expectations;
        {
            std::lock_guard lock(mutex_);
            // Both lists are taken out under the lock and judged without it.
            errors.swap(errors_);
            expectations.swap(expectations_);
        }
        // A skipped test is judged on neither list, as it may have stopped before the error it
        // declared.
        if (info.result()->Skipped())
            return;
        for (const std::string& line : errors) {
            bool expected = false;
            // There is no break on a match: one line can meet several declarations, and one
            // declaration can cover several lines.
            for (Expectation& e : expectations) {
                if (line.find(e.fragment) != std::string::npos) {
                    e.met = true;
                    expected = true;
                }
            }
            if (!expected) {
                ADD_FAILURE() << "the engine logged an error this test does not expect:\n  " << line
                              << "\n(a test that provokes it on purpose says so with "
                                 "wb::test::ExpectError(\"...\"))";
            }
        }
        for (const Expectation& e : expectations) {
            if (!e.met) {
                // The failure points at the ExpectError call, since the test body is over by now.
                ADD_FAILURE_AT(e.where.file_name(), static_cast<int>(e.where.line()))
                    << "no error containing \"" << e.fragment << "\" was logged";
            }
        }
    }

private:
    static void Hear(const LogLine& line, void* context) {
        if (line.level == LogLevel::Error)
            static_cast<ErrorWatchListener*>(context)->Report(line.text);
    }

    std::mutex mutex_;
    std::vector<std::string> errors_;
    std::vector<Expectation> expectations_;
};

} // namespace

void ExpectError(const std::string& fragment, std::source_location where) {
    ErrorWatchListener::Instance().Expect(fragment, where);
}

void ReportError(const std::string& line) {
    ErrorWatchListener::Instance().Report(line);
}

void InstallErrorWatch() {
    ::testing::UnitTest::GetInstance()->listeners().Append(&ErrorWatchListener::Instance());
}

} // namespace wb::test
