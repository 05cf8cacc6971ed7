#pragma once

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "tests/support/TestChild.h"

// Root ignores folder permissions and sticky folders: as root, a test about
// them runs itself again without the capabilities that let it, still the
// owner of its build and temporary folders, wherever they lie, but held to
// their permissions like any user. True when it did (and checked the re-run's
// result): the calling test then returns.
inline bool RanWithoutOverridingPermissions() {
    if (geteuid() != 0 || prctl(PR_CAPBSET_READ, CAP_DAC_OVERRIDE) != 1) return false;
    TestChild::ExpectPassed(TestChild::Run(
        {}, {},
        {"setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search,-fowner"}));
    return true;
}
