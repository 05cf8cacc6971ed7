#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

// For a test whose set-up only root may make (giving a file to another user,
// chattr, a mount): run by anyone else, the test stops there and is reported
// skipped, with the one-line reason given, instead of failing.
//     SKIP_UNLESS_ROOT("giving the folder to another user needs root");
#define SKIP_UNLESS_ROOT(reason) \
    if (geteuid() == 0) {        \
    } else                       \
        GTEST_SKIP() << (reason)
