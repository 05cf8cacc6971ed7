#pragma once

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QStringList>

#include "tests/support/TestChild.h"

// Root ignores folder permissions and sticky folders. The launcher (setpriv
// and its arguments) that starts a program without the capabilities that let
// it, still the owner of its build and temporary folders, wherever they lie,
// but held to their permissions like any user; empty when this process has no
// such capability to drop.
inline QStringList WithoutOverridingPermissions() {
    if (geteuid() != 0 || prctl(PR_CAPBSET_READ, CAP_DAC_OVERRIDE) != 1) return {};
    return {"setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search,-fowner"};
}

// As root, a test about permissions runs itself again through that launcher.
// True when it did (and checked the re-run's result): the calling test then
// returns.
inline bool RanWithoutOverridingPermissions() {
    const QStringList launcher = WithoutOverridingPermissions();
    if (launcher.isEmpty()) return false;
    TestChild::ExpectPassed(TestChild::Run({}, {}, launcher));
    return true;
}
