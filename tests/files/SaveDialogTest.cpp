/*
 * Tests GetSaveFolderItem in two ways: with answers queued in ScriptedDialogs, which also record
 * each request's name filter and proposed name, and through Qt's own QFileDialog driven with
 * keystrokes while ModalGuard keeps the modal call from blocking the test. The fixture empties the
 * FileTypeRegistry around every test and registers HTML, so the filter "HTML" always resolves to
 * "HTML (*.html)". The tests that use the real dialog check its modality, its question before
 * replacing, its filters, the extension added to a bare name, the folder it opens in, and names
 * with quotes. They also check that the real dialog adds no scripted request.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "framework/files/FolderItem.h"
#include "framework/ui/FileType.h"
#include "framework/ui/SaveDialog.h"
#include "framework/ui/ScriptedDialogs.h"
#include "tests/support/ModalGuard.h"

namespace {

// Builds a FileType from a name and its extension text, which may list several extensions
// separated by "; " or be empty, and calls Operator_Convert on it; GetSaveFolderItem then finds
// the type by that name when it builds the name filter.
void registerFileType(const std::string& name, const std::string& extensions) {
    FileType type;
    type.setName(name);
    type.setExtensions(extensions);
    type.Operator_Convert();
}

class SaveDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clearing first keeps types registered by an earlier test out of the filters checked
        // here; TearDown clears again so none leak into later tests.
        FileTypeRegistry::Clear();
        registerFileType("HTML", ".html");
    }
    void TearDown() override { FileTypeRegistry::Clear(); }

    // Asks for an HTML file through Qt's own dialog; `act` gets the dialog
    // and its name field once it is shown, and is to close it.
    static std::shared_ptr<FolderItem> saveThroughTheRealDialog(
        const std::function<void(QFileDialog&, QLineEdit& nameEdit)>& act) {
        std::shared_ptr<FolderItem> file;
        // The first lambda opens the dialog and waits in it, and the second runs while the dialog
        // is the active modal widget; `file` stays null unless GetSaveFolderItem gives a file
        // back.
        ModalGuard::ShowAndAct(
            [&] { file = GetSaveFolderItem("HTML", "Fret Calc.html"); },
            [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                // "fileNameEdit" is the object name of the name field in Qt's widget-based dialog;
                // if either lookup fails, ASSERT_NE returns from this lambda, so `act` is never
                // given a null.
                auto* nameEdit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
                ASSERT_NE(nameEdit, nullptr);
                act(*dialog, *nameEdit);
            });
        return file;
    }
};

TEST_F(SaveDialogTest, ScriptedAnswerGivesTheChosenFile) {
    QTemporaryDir folder;
    const std::string chosen = QDir(folder.path()).filePath("Chosen.html").toStdString();
    // The queued answer is taken by the next GetSaveFolderItem in place of a shown dialog, and
    // that request is still recorded for TakeSaveDialogRequests.
    ScriptedDialogs::AnswerNextSaveDialog(chosen);

    const auto file = GetSaveFolderItem("HTML", "Fret Calc.html");

    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->NativePath(), chosen);
    EXPECT_EQ(file->Name(), "Chosen.html");
    // Choosing a file only names it; nothing is created until something writes to it.
    EXPECT_FALSE(file->Exists());
    const auto requests = ScriptedDialogs::TakeSaveDialogRequests();
    ASSERT_EQ(requests.size(), 1u);
    // The filter is the type's name followed by its extensions as globs in parentheses.
    EXPECT_EQ(requests[0].nameFilter, "HTML (*.html)");
    EXPECT_EQ(requests[0].proposedName, "Fret Calc.html");
}

TEST_F(SaveDialogTest, CancelGivesNilAndAnswersAreUsedInOrder) {
    // Queued replies are used first in, first out: the cancel goes to the first call, which gives
    // nullptr, and the path goes to the second. Both calls are recorded, so two requests come
    // back.
    ScriptedDialogs::CancelNextSaveDialog();
    ScriptedDialogs::AnswerNextSaveDialog("/tmp/second.html");

    EXPECT_EQ(GetSaveFolderItem("HTML", "Fret Calc.html"), nullptr);
    const auto second = GetSaveFolderItem("HTML", "Fret Calc.html");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->NativePath(), "/tmp/second.html");
    EXPECT_EQ(ScriptedDialogs::TakeSaveDialogRequests().size(), 2u);
}

TEST_F(SaveDialogTest, NameFilterComesFromTheRegisteredType) {
    registerFileType("image/png", ".png");
    registerFileType("Web Page", ".htm; .html");
    registerFileType("Bare", "");
    // "Web Page" with ".htm; .html" gives "(*.htm *.html)", and both a type with no extensions and
    // a name that was never registered fall back to "All Files (*)".
    const struct {
        std::string filter;
        std::string nameFilter;
    } cases[] = {
        {"HTML", "HTML (*.html)"},
        {"image/png", "image/png (*.png)"},
        {"Web Page", "Web Page (*.htm *.html)"},
        {"Bare", "All Files (*)"},
        {"Not Registered", "All Files (*)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // Cancelling means no case needs a file; only the recorded filter matters, and taking the
        // requests empties the record so each case sees its own request and no other.
        ScriptedDialogs::CancelNextSaveDialog();
        GetSaveFolderItem(c.filter, "name");
        const auto requests = ScriptedDialogs::TakeSaveDialogRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].nameFilter, c.nameFilter);
    }
}

// The one test that goes through Qt's own dialog, as a person would.
TEST_F(SaveDialogTest, RealDialogGivesTheFileTypedIntoIt) {
    QTemporaryDir folder;
    bool driven = false;
    Qt::WindowModality modality = Qt::NonModal;
    bool asksBeforeReplacing = false;
    QStringList nameFilters;
    QString proposedName;

    // The settings are read before anything is changed; then the dialog is moved to the temporary
    // folder and given a name with no extension, and Return accepts it.
    const auto file = saveThroughTheRealDialog([&](QFileDialog& dialog, QLineEdit& nameEdit) {
        driven = true;
        modality = dialog.windowModality();
        // The option being unset means the dialog asks before replacing a file, which the
        // quoted-name test relies on.
        asksBeforeReplacing = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        nameFilters = dialog.nameFilters();
        proposedName = nameEdit.text();
        dialog.setDirectory(folder.path());
        nameEdit.clear();
        QTest::keyClicks(&nameEdit, "My Frets");
        QTest::keyClick(&nameEdit, Qt::Key_Return);
    });

    ASSERT_TRUE(driven);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_TRUE(asksBeforeReplacing);
    EXPECT_EQ(nameFilters, QStringList{"HTML (*.html)"});
    EXPECT_EQ(proposedName, "Fret Calc.html");
    ASSERT_NE(file, nullptr);
    // The type's extension is added to a name typed without one.
    EXPECT_EQ(
        file->NativePath(),
        QDir::toNativeSeparators(QDir(folder.path()).filePath("My Frets.html")).toStdString());
    EXPECT_TRUE(ScriptedDialogs::TakeSaveDialogRequests().empty());
}

// Within a run each save dialog opens in the folder of the file last chosen
// in one; a dialog cancelled elsewhere changes nothing.
TEST_F(SaveDialogTest, RealDialogOpensWhereTheLastFileWasChosen) {
    QTemporaryDir saved, visited;
    const auto file = saveThroughTheRealDialog([&](QFileDialog& dialog, QLineEdit& nameEdit) {
        dialog.setDirectory(saved.path());
        nameEdit.clear();
        QTest::keyClicks(&nameEdit, "Frets");
        QTest::keyClick(&nameEdit, Qt::Key_Return);
    });
    ASSERT_NE(file, nullptr);
    std::vector<std::string> opened;
    // Both later dialogs move to `visited` and are then rejected. The second one still opens in
    // `saved`, so the move made in the rejected first dialog was not kept.
    for (int dialog = 0; dialog < 2; ++dialog) {
        saveThroughTheRealDialog([&](QFileDialog& shown, QLineEdit&) {
            opened.push_back(shown.directory().absolutePath().toStdString());
            shown.setDirectory(visited.path());
            shown.reject();
        });
    }
    EXPECT_EQ(opened, std::vector<std::string>(2, saved.path().toStdString()));
}

// Quotes are part of the name: the one file typed is the one given, in the
// folder shown, and the question before replacing it names that file.
TEST_F(SaveDialogTest, RealDialogTakesANameWithQuotesAsTyped) {
    QTemporaryDir folder;
    // The name holds a space and two double quotes; the test expects them to be taken as one file
    // name rather than split.
    const QString typed = QStringLiteral("x \"b\" y");
    const QString expected = QDir(folder.path()).filePath(typed + ".html");
    {
        // The file is made beforehand so that Return brings up the question about replacing it.
        QFile earlier(expected);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    }
    bool typedIn = false;
    QString question;

    const auto file = saveThroughTheRealDialog([&](QFileDialog& dialog, QLineEdit& nameEdit) {
        typedIn = true;
        dialog.setDirectory(folder.path());
        nameEdit.clear();
        QTest::keyClicks(&nameEdit, typed);
        // The key brings up the question before replacing the file.
        ModalGuard::ShowAndAct(
            [&] { QTest::keyClick(&nameEdit, Qt::Key_Return); },
            [&] {
                // Clicking Yes lets the file dialog accept, and GetSaveFolderItem then returns.
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                question = box->text();
                box->button(QMessageBox::Yes)->click();
            });
    });

    ASSERT_TRUE(typedIn);
    // The question names the whole typed name with the added extension, for example x "b" y.html
    // already exists.
    EXPECT_TRUE(question.startsWith(typed + ".html already exists.")) << question.toStdString();
    ASSERT_NE(file, nullptr);
    // NativePath is compared in native separators, the same form the dialog test at the top uses.
    EXPECT_EQ(file->NativePath(), QDir::toNativeSeparators(expected).toStdString());
}

}  // namespace
