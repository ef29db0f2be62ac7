// The main of every test executable: GoogleTest and GoogleMock under the error-line listener.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/ErrorLines.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testsupport::InstallErrorLineListener();
    int result = RUN_ALL_TESTS();
    // Lines logged after the last suite ended (static teardown of a test's singletons).
    auto late = testsupport::PendingUnassertedErrors();
    for (const auto& line : late)
        std::fprintf(stderr, "unasserted error line after the tests: %s\n", line.c_str());
    return late.empty() ? result : 1;
}
