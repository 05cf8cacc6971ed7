#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A test that does part of its work as another process would: the running
// test, run again by this test program in a child process, finds the parent's
// folder and the part it is to play in its environment.
namespace TestChild {

// In the child, the parent's folder; empty in the parent.
inline QString Folder() { return qEnvironmentVariable("VELMORA_TEST_CHILD_FOLDER"); }
// In the child, the part the parent gave it.
inline QString Part() { return qEnvironmentVariable("VELMORA_TEST_CHILD_PART"); }

struct Ended {
    bool crashed = false;  // ended by a signal
    int exitCode = 0;
    QString output;  // standard output and error
};

// Runs the running test in a child, started through `launcher` when one is
// given (setpriv and its arguments), with `folder` and `part`.
inline Ended Run(const QString& folder, const QString& part, const QStringList& launcher = {}) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QStringList command = launcher;
    command << QCoreApplication::applicationFilePath()
            << QStringLiteral("--gtest_filter=%1.%2")
                   .arg(QString::fromUtf8(test->test_suite_name()),
                        QString::fromUtf8(test->name()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMORA_TEST_CHILD_FOLDER", folder);
    environment.insert("VELMORA_TEST_CHILD_PART", part);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(command.takeFirst(), command);
    EXPECT_TRUE(child.waitForFinished(60000));
    return {child.exitStatus() == QProcess::CrashExit, child.exitCode(),
            QString::fromUtf8(child.readAll())};
}

// Expects the child to have run its test to a pass.
inline void ExpectPassed(const Ended& child) {
    EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
    EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
}

}  // namespace TestChild
