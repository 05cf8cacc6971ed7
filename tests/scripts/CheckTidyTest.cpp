#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/WithoutOverridingPermissions.h"

namespace {
// A finding of the repository's checks (bugprone-integer-division) on line 2.
constexpr const char* kSeeded = "double Half(int count) {\n    return count / 2;\n}\n";

// A small repository with scripts/check-tidy and .clang-tidy copied from the
// real one: a clean source, a seeded one, a source that no compile command
// covers, whose header clang-tidy cannot find without one (as bench/ in a
// build without benchmarks), and a seeded source that the build generated.
class CheckTidyTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        QDir(root_.path()).mkpath("scripts");
        ASSERT_TRUE(
            QFile::copy(VELMORA_SOURCE_DIR "/scripts/check-tidy", path("scripts/check-tidy")));
        ASSERT_TRUE(QFile::copy(VELMORA_SOURCE_DIR "/.clang-tidy", path(".clang-tidy")));
        put("engine/Clean.cpp", "int Twice(int count) { return count * 2; }\n");
        put("engine/Seeded.cpp", kSeeded);
        put("bench/Uncompiled.cpp", "#include \"bench/Missing.h\"\n");
        put("build/engine/generated/Generated.cpp", kSeeded);
    }

    QString path(const QString& name) const { return root_.filePath(name); }

    void put(const QString& name, const char* text) const {
        QDir(root_.path()).mkpath(QFileInfo(name).path());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Runs a command in the repository's folder, through `launcher` when one
    // is given; true when it ends with status 0, which is in status_.
    bool run(const QString& program, const QStringList& arguments,
             const QStringList& launcher = {}) {
        QStringList command = launcher;
        command << program << arguments;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Git looks no further up than the repository's folder.
        environment.insert("GIT_CEILING_DIRECTORIES", QFileInfo(root_.path()).path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(root_.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(command.takeFirst(), command);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        output_ = process.readAll().toStdString();
        status_ = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return status_ == 0;
    }

    // Runs the script on the build folder, whose compile commands compile
    // the files named; true when it passes, and what it wrote is in output_.
    bool checkTidy(const QStringList& compiled) {
        writeCompileCommands(compiled);
        return run(path("scripts/check-tidy"), {"build"});
    }

    void writeCompileCommands(const QStringList& compiled) {
        QJsonArray commands;
        for (const QString& name : compiled) {
            commands.append(QJsonObject{
                {"directory", path("build")},
                {"command", "c++ -std=c++20 -I" + root_.path() + " -c " + path(name)},
                {"file", path(name)},
            });
        }
        QFile file(path("build/compile_commands.json"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(commands).toJson());
    }

    QTemporaryDir root_;
    std::string output_;
    int status_ = 0;
};
}  // namespace

// Only the project's sources that the build compiles are read: the rest of
// the tree and what the build generated are not, and a finding in one fails
// the check, naming its file and line.
TEST_F(CheckTidyTest, ReadsTheProjectsSourcesThatTheBuildCompiles) {
    const struct {
        QStringList compiled;
        bool passes;
    } cases[] = {
        {{"engine/Clean.cpp"}, true},
        {{"engine/Clean.cpp", "engine/Seeded.cpp"}, false},
        {{"engine/Clean.cpp", "build/engine/generated/Generated.cpp"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compiled.join(", ").toStdString());
        EXPECT_EQ(checkTidy(c.compiled), c.passes) << output_;
        if (c.passes) {
            EXPECT_EQ(output_, "");
        } else {
            EXPECT_NE(output_.find("engine/Seeded.cpp:2:"), std::string::npos) << output_;
            EXPECT_NE(output_.find("[bugprone-integer-division"), std::string::npos) << output_;
        }
    }
}

// In a git checkout the sources are those git tracks.
TEST_F(CheckTidyTest, InACheckoutReadsOnlyTrackedSources) {
    if (QStandardPaths::findExecutable("git").isEmpty()) GTEST_SKIP() << "git is not installed";
    ASSERT_TRUE(run("git", {"init", "--quiet"})) << output_;
    ASSERT_TRUE(run("git", {"add", "engine/Clean.cpp"})) << output_;
    EXPECT_TRUE(checkTidy({"engine/Clean.cpp", "engine/Seeded.cpp"})) << output_;
    ASSERT_TRUE(run("git", {"add", "engine/Seeded.cpp"})) << output_;
    EXPECT_FALSE(checkTidy({"engine/Clean.cpp", "engine/Seeded.cpp"}));
    EXPECT_NE(output_.find("engine/Seeded.cpp:2:"), std::string::npos) << output_;
}

// A build folder whose compilation database is missing or cannot be read is
// no finding: the check stops with status 2 and says why. Root reads any
// file, so the script then runs without that power, held to the permissions.
TEST_F(CheckTidyTest, ABuildItCannotReadEndsTheCheckWithStatus2) {
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* said;
    } cases[] = {
        {"no database", nullptr, "build/compile_commands.json is missing"},
        {"a database nobody may read",
         [this] { QFile::setPermissions(path("build/compile_commands.json"), {}); },
         "build/compile_commands.json cannot be read: Permission denied"},
        {"a folder nobody may enter", [this] { QFile::setPermissions(path("build"), {}); },
         "build/compile_commands.json cannot be read: Permission denied"},
        {"a database cut short", [this] { put("build/compile_commands.json", "[{"); },
         "build/compile_commands.json cannot be read: not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path("build/compile_commands.json"));
        if (c.spoil) {
            writeCompileCommands({"engine/Seeded.cpp"});
            c.spoil();
        }
        EXPECT_FALSE(run(path("scripts/check-tidy"), {"build"}, WithoutOverridingPermissions()));
        EXPECT_EQ(status_, 2) << output_;
        EXPECT_NE(output_.find(c.said), std::string::npos) << output_;
        EXPECT_EQ(output_.find("Seeded.cpp"), std::string::npos) << output_;
        QFile::setPermissions(path("build"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}
