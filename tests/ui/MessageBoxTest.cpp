#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>

#include "framework/runtime/Exceptions.h"
#include "framework/ui/EventDispatch.h"
#include "framework/ui/MsgBox.h"
#include "framework/ui/ScriptedDialogs.h"
#include "tests/support/ModalGuard.h"

namespace {
// Standard error without what the offscreen platform says of itself each time
// a window is given a fixed size.
std::string programsLog(std::string logged) {
    const std::string notice = "This plugin does not support propagateSizeHints()\n";
    for (auto at = logged.find(notice); at != std::string::npos; at = logged.find(notice)) {
        logged.erase(at, notice.size());
    }
    return logged;
}
}  // namespace

// Every message box bears the program's name as users know it, not the
// executable's. The program's own messages are plain, a reason given beneath
// the text in the same box; a failure is a warning
// in its own words, and its class goes only to standard error.
TEST(MessageBoxTest, MessagesArePlainAndFailuresAreWarningsInTheirOwnWords) {
    const std::string tooLarge = "Could not save \"/home/luthier/frets.html\": File too large.";
    const std::string printFailed = "Could not print to \"/home/luthier/frets.pdf\": Disk full.";
    struct Way {
        const char* what;
        std::function<void()> show;
        QMessageBox::Icon icon;
        std::string text;
        std::string detail;  // beneath the text
        std::string logged;  // all that goes to standard error
    };
    const Way ways[] = {
        {"a message", [] { MsgBox("There are no frets to export."); }, QMessageBox::NoIcon,
         "There are no frets to export.", "", ""},
        {"a message with its reason",
         [] { MsgBox("Error creating file.", "Read-only file system."); }, QMessageBox::NoIcon,
         "Error creating file.", "Read-only file system.", ""},
        {"a handler's failure",
         [&] { EventDispatch::RaiseEvent([&] { throw IOException(tooLarge); }); },
         QMessageBox::Warning, tooLarge, "", "IOException: " + tooLarge + "\n"},
        {"a failure without words",
         [] { EventDispatch::RaiseEvent([] { throw NilObjectException(); }); },
         QMessageBox::Warning, "An internal error stopped the last action.", "",
         "NilObjectException\n"},
        {"a failure found when a job is let go", [&] { ShowFailureOrLog(printFailed); },
         QMessageBox::Warning, printFailed, "", ""},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        std::string title = "no message box";
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text, detail, moreText;
        testing::internal::CaptureStderr();
        ModalGuard::ShowAndAct(way.show, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle().toStdString();
            icon = box->icon();
            text = box->text();
            detail = box->informativeText();
            moreText = box->detailedText();
            box->reject();
        });
        const std::string logged = programsLog(testing::internal::GetCapturedStderr());
        EXPECT_EQ(title, "Velmora");
        EXPECT_EQ(icon, way.icon);
        EXPECT_EQ(text.toStdString(), way.text);
        EXPECT_EQ(detail.toStdString(), way.detail);
        EXPECT_EQ(moreText, QString());
        EXPECT_EQ(logged, way.logged);
    }
}

// Tests that capture the program's messages see a box's detail on the line
// after its text.
TEST(MessageBoxTest, ACapturedMessageKeepsItsDetailOnTheNextLine) {
    ScriptedDialogs::CaptureMessages(true);
    MsgBox("There are no frets to export.");
    MsgBox("Error creating file.", "Read-only file system.");
    EXPECT_EQ(ScriptedDialogs::TakeMessages(),
              (std::vector<std::string>{"There are no frets to export.",
                                        "Error creating file.\nRead-only file system."}));
}
