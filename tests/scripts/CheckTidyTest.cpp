#include <gtest/gtest.h>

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

    // Runs a command in the repository's folder; true when it ends with status 0.
    bool run(const QString& program, const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Git looks no further up than the repository's folder.
        environment.insert("GIT_CEILING_DIRECTORIES", QFileInfo(root_.path()).path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(root_.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        output_ = process.readAll().toStdString();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    // Runs the script on the build folder, whose compile commands compile
    // the files named; true when it passes, and what it wrote is in output_.
    bool checkTidy(const QStringList& compiled) {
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
        file.close();
        return run(path("scripts/check-tidy"), {"build"});
    }

    QTemporaryDir root_;
    std::string output_;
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
