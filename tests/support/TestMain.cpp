#include "support/ErrorWatch.h"

#include <gtest/gtest.h>

// The main of every test binary: GoogleTest with the error watch.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wb::test::InstallErrorWatch();
    return RUN_ALL_TESTS();
}
