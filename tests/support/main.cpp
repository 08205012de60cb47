#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/world_test.h"

namespace {

/// An error in the log fails the test that caused it. A test that expects one holds an engine::LogCapture.
class FailOnLoggedError : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ErrorsBefore = engine::LoggedErrorCount(); }
    void OnTestEnd(const testing::TestInfo&) override {
        if (engine::LoggedErrorCount() != ErrorsBefore) ADD_FAILURE() << "an error was logged";
    }

    int ErrorsBefore = 0;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    MountsArePrivate();  // While the process is alone on its thread.
    engine::ReportCrashes();
    testing::UnitTest::GetInstance()->listeners().Append(new FailOnLoggedError);
    return RUN_ALL_TESTS();
}
