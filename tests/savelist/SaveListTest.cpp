/*
 * Exercises the main window's Save HTML command, both called directly and reached through Ctrl+S,
 * against files in the fixture's temporary folder. MainWindowTest supplies main, enter, path,
 * files and folder, and ScriptedDialogs answers the save dialog and collects the messages shown.
 * Cases cover the exact page, a dulcimer's half-fret row, every precision, escaping of typed text,
 * a decimal comma, refusals and cancelling, creation errors, a failing fsync, a file-size limit,
 * and a save held by another program's lock. Each fault is confined to a scoped guard object or a
 * single descriptor, so later steps run unaffected.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "app/Window1.h"
#include "framework/ui/ScriptedDialogs.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MainWindowTest.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/SystemCallsGuard.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WithoutOverridingPermissions.h"

namespace {

// The exact page for a 25-inch scale with 2 frets at 12 per octave, written as one line with no
// breaks. Fret 2 lies at 2.728, so the bridge row gives 25 - 2.728 = 22.272 inches. An empty row
// comes before that bridge row.
const std::string kPageFor25Inches2Frets =
    "<head><title>Fret Calc</title></head>"
    "Scale Length: 25</P>Number of Frets: 2</P>Frets Per Octave: 12</P></P></P>"
    "<TABLE BORDER=0 WIDTH=750><CAPTION></CAPTION>"
    "<TR><TH>Fret #<TH>Nut to Fret<TH>Fret to Fret<TH>Nut to Fret<TH>Fret to Fret"
    "<TH>Nut mm<TH>Fret mm"
    "<TR><TD ALIGN=CENTER>1<TD ALIGN=CENTER>1.403<TD ALIGN=CENTER>--<TD ALIGN=CENTER>1 26/64"
    "<TD ALIGN=CENTER>--<TD ALIGN=CENTER>35.640<TD ALIGN=CENTER>--"
    "<TR><TD ALIGN=CENTER>2<TD ALIGN=CENTER>2.728<TD ALIGN=CENTER>1.324<TD ALIGN=CENTER>2 47/64"
    "<TD ALIGN=CENTER>1 21/64<TD ALIGN=CENTER>69.279<TD ALIGN=CENTER>33.640"
    "<TR><TD ALIGN=CENTER><TD ALIGN=CENTER><TD ALIGN=CENTER><TD ALIGN=CENTER>"
    "<TD ALIGN=CENTER><TD ALIGN=CENTER><TD ALIGN=CENTER>"
    "<TR><TD ALIGN=CENTER>Last Fret to Bridge<TD ALIGN=CENTER>22.272\"<TD ALIGN=CENTER>22 17/64\""
    "<TD ALIGN=CENTER>565.721 mm<TD ALIGN=CENTER><TD ALIGN=CENTER><TD ALIGN=CENTER>"
    "</TABLE><P></P>";

// A file that cannot be opened reads as "<missing>", so comparisons fail with readable text
// instead of stopping the test.
std::string contentsOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
}

// A failed ASSERT here returns only from this helper, and the calling test carries on.
void writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

using SaveListTest = MainWindowTest;

// Exactly one save dialog is requested, with an HTML filter and the proposed name "Fret
// Calc.html", and nothing is reported.
TEST_F(SaveListTest, WritesTheWholeTableAsOneLineOfHtml) {
    enter("25", "2");
    ScriptedDialogs::AnswerNextSaveDialog(path("frets.html").toStdString());
    EXPECT_TRUE(main->_mnuSaveHTML_Action());

    EXPECT_EQ(contentsOf(path("frets.html")), kPageFor25Inches2Frets);
    const auto requests = ScriptedDialogs::TakeSaveDialogRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].nameFilter, "HTML (*.html)");
    EXPECT_EQ(requests[0].proposedName, "Fret Calc.html");
    EXPECT_TRUE(ScriptedDialogs::TakeMessages().empty());
}

// A 27-inch scale with 7 frets. The CheckBox7 switch adds a "6+" row.
TEST_F(SaveListTest, ADulcimersHalfFretIsARowOfItsOwnAfterItsFret) {
    enter("27", "7");
    main->CheckBox7()->setValue(true);  // Six+ is on by design
    ScriptedDialogs::AnswerNextSaveDialog(path("dulcimer.html").toStdString());
    EXPECT_TRUE(main->_mnuSaveHTML_Action());

    const std::string page = contentsOf(path("dulcimer.html"));
    const std::string cell = "<TD ALIGN=CENTER>";
    const std::string halfFret = "<TR>" + cell + "6+" + cell + "12.697" + cell + ".850" + cell +
                                 "12 45/64" + cell + "54/64" + cell + "322.510" + cell + "21.602";
    const std::size_t at = page.find(halfFret);
    ASSERT_NE(at, std::string::npos) << page;
    // Searching backward from the half-fret row must find fret 6's row before it.
    EXPECT_NE(page.rfind("<TR>" + cell + "6" + cell + "11.847", at), std::string::npos) << page;
    // Fret 7's row must begin right where the half-fret row ends.
    EXPECT_EQ(page.find("<TR>" + cell + "7" + cell + "13.500"), at + halfFret.size()) << page;
    // The first '+' in the page must be the one in "6+": the "<TR>" tag, one cell tag and the
    // digit 6 come before it.
    EXPECT_EQ(page.find('+'), at + 4 + cell.size() + 1) << "one half fret only";
}

TEST_F(SaveListTest, ThePageKeepsTheDecimalsOfEveryPrecision) {
    enter("25.5", "2");
    const struct {
        const char *inches, *mm, *bridgeInches, *bridgeMm;
    } precisions[] = {
        {"1.4", "36.4", "22.7", "577.0"},
        {"1.43", "36.35", "22.72", "577.04"},
        {"1.431", "36.353", "22.718", "577.035"},
        {"1.4312", "36.3526", "22.7179", "577.0351"},
        {"1.43121", "36.35261", "22.71792", "577.03510"},
    };
    const std::string cell = "<TD ALIGN=CENTER>";
    // Popup indexes 0 to 4 choose one to five decimals. The fraction columns, 1 28/64 and 22
    // 46/64, stay the same for every choice.
    for (Integer index = 0; index < 5; ++index) {
        SCOPED_TRACE(index + 1);
        main->PopupMenu1()->setListIndex(index);
        const auto& p = precisions[index];
        const QString file = path("precision.html");
        ScriptedDialogs::AnswerNextSaveDialog(file.toStdString());
        EXPECT_TRUE(main->_mnuSaveHTML_Action());
        const std::string page = contentsOf(file);
        const std::string fret1 = "<TR>" + cell + "1" + cell + p.inches + cell + "--" + cell +
                                  "1 28/64" + cell + "--" + cell + p.mm + cell + "--<TR>";
        EXPECT_NE(page.find(fret1), std::string::npos) << page;
        const std::string bridge = "Last Fret to Bridge" + cell + p.bridgeInches + "\"" + cell +
                                   "22 46/64\"" + cell + p.bridgeMm + " mm" + cell;
        EXPECT_NE(page.find(bridge), std::string::npos) << page;
    }
}

// Each field is written as typed, blanks and letters kept, but what it holds
// cannot become markup of the page.
TEST_F(SaveListTest, TypedTextIsWrittenAsTypedButCannotBecomeMarkup) {
    const struct {
        int field;
        const char *typed, *line;
    } cases[] = {
        {1, " 25<b>& ", "Scale Length:  25&lt;b&gt;&amp; </P>"},
        {2, "2 <script>", "Number of Frets: 2 &lt;script&gt;</P>"},
        {3, "12&amp;</P>", "Frets Per Octave: 12&amp;amp;&lt;/P&gt;</P>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Only the field under test gets the odd text; the others keep 25, 2 and 12.
        main->TextField1()->setText(c.field == 1 ? c.typed : "25");
        main->TextField2()->setText(c.field == 2 ? c.typed : "2");
        main->TextField3()->setText(c.field == 3 ? c.typed : "12");
        ScriptedDialogs::AnswerNextSaveDialog(path("escaped.html").toStdString());
        EXPECT_TRUE(main->_mnuSaveHTML_Action());
        const std::string page = contentsOf(path("escaped.html"));
        EXPECT_NE(page.find(c.line), std::string::npos) << page;
        // The raw typed text must not appear at all. Case three shows that an already escaped
        // "&amp;" is escaped again.
        EXPECT_EQ(page.find(c.typed), std::string::npos) << page;
    }
}

// A length typed with a decimal comma is saved as typed, above the table of
// its number.
TEST_F(SaveListTest, ALengthTypedWithADecimalCommaSavesTheTableOfItsNumber) {
    std::string pages[2];
    const char* typed[] = {"25.5", "25,5"};
    for (int i = 0; i < 2; ++i) {
        enter(typed[i], "2");
        ScriptedDialogs::AnswerNextSaveDialog(path("comma.html").toStdString());
        EXPECT_TRUE(main->_mnuSaveHTML_Action());
        pages[i] = contentsOf(path("comma.html"));
    }
    const std::string asTyped = "Scale Length: 25,5</P>";
    ASSERT_NE(pages[1].find(asTyped), std::string::npos) << pages[1];
    // Swapping the typed line for the dotted one must leave the two pages identical, so the comma
    // changes only the echoed text.
    EXPECT_EQ(pages[1].replace(pages[1].find(asTyped), asTyped.size(), "Scale Length: 25.5</P>"),
              pages[0]);
    EXPECT_NE(pages[0].find("<TD ALIGN=CENTER>1.431<TD ALIGN=CENTER>--"), std::string::npos);
}

// Nothing is entered, so the list is empty: the queued cancel is never used, no dialog is
// requested and no file appears.
TEST_F(SaveListTest, AnEmptyListIsRefusedBeforeAnyDialog) {
    ScriptedDialogs::CancelNextSaveDialog();
    EXPECT_TRUE(main->_mnuSaveHTML_Action());
    EXPECT_EQ(ScriptedDialogs::TakeMessages(),
              std::vector<std::string>{"There are no frets to export."});
    EXPECT_TRUE(ScriptedDialogs::TakeSaveDialogRequests().empty());
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(SaveListTest, CancellingTheDialogWritesAndSaysNothing) {
    enter("25", "2");
    ScriptedDialogs::CancelNextSaveDialog();
    EXPECT_TRUE(main->_mnuSaveHTML_Action());
    EXPECT_EQ(ScriptedDialogs::TakeSaveDialogRequests().size(), 1u);
    EXPECT_TRUE(ScriptedDialogs::TakeMessages().empty());
    EXPECT_TRUE(files().isEmpty());
}

// The design's words, and beneath them in the same box the system's reason.
TEST_F(SaveListTest, AFileThatCannotBeCreatedIsReportedWithItsReason) {
    if (RanWithoutOverridingPermissions()) return;
    enter("25", "2");
    ASSERT_TRUE(QDir(folder.path()).mkdir("read-only"));
    const ReadOnlyFolder readOnly(path("read-only"));
    // A FIFO with no reader, for the third case's reason.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("unread.fifo")).constData(), 0600), 0);
    const struct {
        const char* chosen;
        std::string reason;
    } cases[] = {
        {"no such folder/frets.html", "No such file or directory."},
        {"read-only/frets.html", "Permission denied."},
        {"unread.fifo", "It is a pipe that no program is reading from."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        ScriptedDialogs::AnswerNextSaveDialog(path(c.chosen).toStdString());
        EXPECT_TRUE(main->_mnuSaveHTML_Action());
        // The message is the design's words, a line feed, then the system's reason.
        EXPECT_EQ(ScriptedDialogs::TakeMessages(),
                  std::vector<std::string>{"Error creating file.\n" + c.reason});
    }
    EXPECT_TRUE(files().isEmpty());
    // A denied write must leave nothing behind in the read-only folder.
    EXPECT_TRUE(QDir(path("read-only")).isEmpty());
}

// A save that fails once the whole page is written, as the disk does not
// confirm it, is a failure: a warning, in its own words.
TEST_F(SaveListTest, AFailureAtTheEndIsShownInAWarningBox) {
    enter("25", "2");
    writeFile(path("frets.html"), "the earlier table");
    ScriptedDialogs::AnswerNextSaveDialog(path("frets.html").toStdString());
    // Messages are not captured here, so the real box appears and is read as the active modal
    // widget below.
    ScriptedDialogs::CaptureMessages(false);
    const SystemCallsGuard calls;
    // fsync fails with EIO, whose system text is "Input/output error".
    CurrentSaveSystemCalls().fsync = [](int) {
        errno = EIO;
        return -1;
    };
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    ModalGuard::ShowAndAct([&] { main->_mnuSaveHTML_Action(); },
                           [&] {
                               auto* box =
                                   qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                               if (!box) return;
                               icon = box->icon();
                               text = box->text();
                               box->accept();
                           });
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(text.toStdString(),
              "Could not save \"" + path("frets.html").toStdString() + "\": Input/output error.");
    // The failure at the end still leaves the earlier file's contents in place.
    EXPECT_EQ(contentsOf(path("frets.html")), "the earlier table");
}

TEST_F(SaveListTest, AFailedWriteKeepsTheEarlierFileAndTheTable) {
    enter("25.5", "100");
    const std::string earlier = "the luthier's earlier table";
    writeFile(path("frets.html"), earlier);
    ScriptedDialogs::AnswerNextSaveDialog(path("frets.html").toStdString());
    {
        // The limit lasts only for this block, so the checks below run without it.
        const FileSizeLimit limit(4096);  // the 100-fret page is far larger
        // The shortcut takes the framework's own road, which reports the failure.
        main->Handle()->activateWindow();
        QTest::keyClick(main->Handle(), Qt::Key_S, Qt::ControlModifier);
    }

    const auto messages = ScriptedDialogs::TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with("Could not save \"")) << messages[0];
    EXPECT_NE(messages[0].find("File too large"), std::string::npos) << messages[0];
    EXPECT_EQ(contentsOf(path("frets.html")), earlier);
    EXPECT_EQ(files(), QStringList{"frets.html"});
    // 100 frets fill 102 list rows, and the failed save leaves them as they were.
    EXPECT_EQ(main->Listbox1()->ListCount(), 102);
    // The main window is still the same object after the failure.
    EXPECT_EQ(Window1(), main);
}

// A key typed while a save waits for another program that holds the file
// waits with it: it acts on nothing before the save ends, and is not lost.
TEST_F(SaveListTest, AKeyTypedWhileASaveWaitsForAnotherProgramWaitsWithIt) {
    enter("25", "2");
    writeFile(path("frets.html"), "the earlier table");
    // With a second name the file is rewritten in place, under its locks.
    ASSERT_EQ(::link(QFile::encodeName(path("frets.html")).constData(),
                     QFile::encodeName(path("second name.html")).constData()),
              0);
    // Another descriptor holds an exclusive flock on the file, which keeps the save waiting.
    const int other = ::open(QFile::encodeName(path("frets.html")).constData(), O_RDWR);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    main->Handle()->activateWindow();
    main->TextField1()->Handle()->setFocus();

    // Each time the waiting save lets the screen keep up: first "5" is typed,
    // as the keyboard gives it; the other program lets go two turns later.
    int turns = 0;
    bool busy = false;
    std::string typedWhileHeld;
    QTimer turn;
    // The zero-interval timer fires on each event-loop pass the waiting save lets through. On pass
    // 1 it records the wait cursor and injects a "5" key press and release. On pass 3 it reads the
    // field and closes the descriptor, which releases the lock.
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (++turns == 1) {
            busy = QApplication::overrideCursor() &&
                   QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            QWindow* window = main->Handle()->windowHandle();
            for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease})
                QWindowSystemInterface::handleKeyEvent(window, type, Qt::Key_5, {}, "5");
        } else if (turns == 3) {
            typedWhileHeld = main->TextField1()->Text();
            ::close(other);
            turn.stop();
        }
    });
    turn.start(0);
    ScriptedDialogs::AnswerNextSaveDialog(path("frets.html").toStdString());
    EXPECT_TRUE(main->_mnuSaveHTML_Action());
    // If pass 3 never came, the descriptor is closed here so its lock is not left held.
    if (turns < 3) ::close(other);

    EXPECT_TRUE(busy);
    EXPECT_EQ(turns, 3);
    // While the lock was held, the typed 5 had not yet reached the field.
    EXPECT_EQ(typedWhileHeld, "25");
    EXPECT_EQ(main->TextField1()->Text(), "25");
    EXPECT_EQ(contentsOf(path("frets.html")), kPageFor25Inches2Frets);
    // Kept for the event loop, the key types once given out.
    EXPECT_TRUE(QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents));
    // Flushing the window-system queue delivers the held key, so "25" becomes "255".
    EXPECT_EQ(main->TextField1()->Text(), "255");
}

// Ctrl+S sent to the main window must write the same page as the direct call.
TEST_F(SaveListTest, ControlSReachesTheCommandFromTheMainWindow) {
    enter("25", "2");
    ScriptedDialogs::AnswerNextSaveDialog(path("shortcut.html").toStdString());
    main->Handle()->activateWindow();
    QTest::keyClick(main->Handle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(contentsOf(path("shortcut.html")), kPageFor25Inches2Frets);
}

}  // namespace
