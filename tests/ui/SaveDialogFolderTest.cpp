#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include "framework/ui/SaveDialog.h"
#include "framework/ui/ScriptedDialogs.h"
#include "tests/support/ModalGuard.h"

namespace {
// A home folder of the test's own, with Documents where the desktop keeps it
// by default, and a folder apart from it that the program was started from;
// all as they were afterwards.
class SaveDialogFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid() && started_.isValid() && removable_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(".config")));
        ASSERT_TRUE(QDir::setCurrent(started_.path()));
    }
    void TearDown() override {
        QDir::setCurrent(current_);
        restore("HOME", savedHome_);
        restore("XDG_CONFIG_HOME", savedConfigHome_);
    }

    static void restore(const char* name, const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(name, *value);
        } else {
            qunsetenv(name);
        }
    }
    static std::optional<QByteArray> variable(const char* name) {
        if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
        return qgetenv(name);
    }

    // The folder that Qt's own save dialog shows as it opens.
    static QString openedFolder() {
        QString folder;
        ModalGuard::ShowAndAct(
            [] { GetSaveFolderItem("HTML", "Fret Calc.html"); },
            [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                folder = dialog->directory().absolutePath();
                dialog->reject();
            });
        return folder;
    }

    const std::optional<QByteArray> savedHome_ = variable("HOME");
    const std::optional<QByteArray> savedConfigHome_ = variable("XDG_CONFIG_HOME");
    const QString current_ = QDir::currentPath();
    QTemporaryDir home_, started_, removable_;
};
}  // namespace

// The folder of the last save is taken away, as a USB stick is: the next
// dialog opens in Documents, or in home when there is none, not in the
// folder the program was started from.
TEST_F(SaveDialogFolderTest, AFolderThatIsGoneGivesWayToDocumentsOrHome) {
    const struct {
        bool documents;
        QString opensIn;
    } cases[] = {
        {true, home_.filePath("Documents")},
        {false, home_.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opensIn.toStdString());
        if (c.documents) {
            ASSERT_TRUE(QDir(home_.path()).mkdir("Documents"));
        }
        const QString stick = QDir(removable_.path()).filePath("STICK");
        ASSERT_TRUE(QDir().mkpath(stick));
        ScriptedDialogs::AnswerNextSaveDialog(QDir(stick).filePath("frets.html").toStdString());
        ASSERT_NE(GetSaveFolderItem("HTML", "Fret Calc.html"), nullptr);
        ASSERT_EQ(openedFolder(), stick);

        ASSERT_TRUE(QDir(stick).removeRecursively());
        EXPECT_EQ(openedFolder().toStdString(), c.opensIn.toStdString())
            << "started from " << started_.path().toStdString();
        QDir(home_.filePath("Documents")).removeRecursively();
    }
}
