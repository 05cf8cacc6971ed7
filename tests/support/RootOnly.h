#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

// For a test whose set-up only root may make (giving a file to another user,
// chattr, a mount): run by anyone else, the test stops there and is reported
// skipped, with the one-line reason given, instead of failing. Run by root it
// must run: should it end skipped all the same, for whatever reason, it fails,
// so that a run as root cannot pass without trying what only root can.
//     SKIP_UNLESS_ROOT("giving the folder to another user needs root");
#define SKIP_UNLESS_ROOT(reason)                      \
    const RootOnly::RunsAsRoot rootOnlyRunsAsRoot_{}; \
    if (geteuid() == 0) {                             \
    } else                                            \
        GTEST_SKIP() << (reason)

namespace RootOnly {
class RunsAsRoot {
  public:
    RunsAsRoot() = default;
    RunsAsRoot(const RunsAsRoot&) = delete;
    RunsAsRoot& operator=(const RunsAsRoot&) = delete;
    ~RunsAsRoot() {
        if (geteuid() == 0 && testing::Test::IsSkipped())
            ADD_FAILURE() << "a test that only root can run was skipped, though run as root";
    }
};
}  // namespace RootOnly
