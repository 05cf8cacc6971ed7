#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include "framework/runtime/Exceptions.h"
#include "framework/ui/EventDispatch.h"
#include "framework/ui/MsgBox.h"
#include "framework/ui/ScriptedDialogs.h"
#include "tests/support/ModalGuard.h"
#include "tests/ui/TestWindow.h"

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
         [&] { EventDispatch::RaiseEvent(nullptr, [&] { throw IOException(tooLarge); }); },
         QMessageBox::Warning, tooLarge, "", "IOException: " + tooLarge + "\n"},
        {"a failure without words",
         [] { EventDispatch::RaiseEvent(nullptr, [] { throw NilObjectException(); }); },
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

namespace {
// A box raised by a window's handler, while another window is the active one.
struct Raised {
    const char* what;
    std::function<void(TestWindow&, QWidget& elsewhere)> raise;
    bool overTheWindow;  // or else over the active one
    QMessageBox::Icon icon;
};

// What a title bar needs to show "Velmora" whole: the title in the
// platform's title font and, beside it, the window's icon and up to three
// buttons, each about a square as high as a title bar.
int titleNeeds(const QString& title) {
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return metrics.horizontalAdvance(title) +
           4 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

void check(CheckBox& box) { box.setValue(!box.Value()); }

// Lets a job go at the end of the handler; letting it go fails.
struct FailingJob {
    FailingJob() = default;
    FailingJob(const FailingJob&) = delete;
    FailingJob& operator=(const FailingJob&) = delete;
    ~FailingJob() { ShowFailureOrLog("Could not print to \"frets.pdf\": Disk full."); }
};
}  // namespace

// A box belongs to the window whose handler raised it, the innermost when
// handlers nest, also when it shows the handler's failure after the handler
// returned: it is that window's transient, centred over it, and wide enough
// for its title. The active window at that moment, which may be another or
// none at all after a system dialog closed, has no say.
TEST(MessageBoxTest, ABoxStandsOverTheWindowWhoseHandlerRaisedIt) {
    const Raised ways[] = {
        {"a message from a control's event",
         [](TestWindow& window, QWidget&) {
             window.Box()->Action = [](CheckBox&) { MsgBox("There are no frets to export."); };
             check(*window.Box());
         },
         true, QMessageBox::NoIcon},
        {"a message and its reason from a menu command",
         [](TestWindow& window, QWidget&) {
             window._AddMenuHandler("cmdDo", [] {
                 MsgBox("Error creating file.", "Read-only file system.");
                 return true;
             });
             window.Handle()->findChild<QAction*>("cmdDo")->trigger();
         },
         true, QMessageBox::NoIcon},
        {"a handler's failure, once the handler has returned",
         [](TestWindow& window, QWidget&) {
             window.Box()->Action = [](CheckBox&) { throw IOException("Disk full."); };
             check(*window.Box());
         },
         true, QMessageBox::Warning},
        {"a failure found when a job is let go at the handler's end",
         [](TestWindow& window, QWidget&) {
             window.Box()->Action = [](CheckBox&) { const FailingJob job; };
             check(*window.Box());
         },
         true, QMessageBox::Warning},
        {"a message from a handler inside another window's handler",
         [](TestWindow& window, QWidget& elsewhere) {
             window.Box()->Action = [](CheckBox&) { MsgBox("There are no frets to export."); };
             EventDispatch::RaiseEvent(&elsewhere, [&] { check(*window.Box()); });
         },
         true, QMessageBox::NoIcon},
        {"a paint handler's failure, once painting is over",
         [](TestWindow& window, QWidget&) {
             window.Surface()->Paint = [](Canvas&, Graphics&) { throw IOException("Bad pen."); };
             window.Surface()->Handle()->grab();
             window.Surface()->Paint = nullptr;
             QCoreApplication::processEvents();
         },
         true, QMessageBox::Warning},
        {"a message from a handler that closed its window first",
         [](TestWindow& window, QWidget&) {
             window.Box()->Action = [&window](CheckBox&) {
                 window.Close();
                 MsgBox("There are no frets to export.");
             };
             check(*window.Box());
         },
         false, QMessageBox::NoIcon},
        {"a failure found where no handler runs",
         [](TestWindow&, QWidget&) { ShowFailureOrLog("Could not print: Disk full."); }, false,
         QMessageBox::Warning},
    };
    for (const Raised& way : ways) {
        SCOPED_TRACE(way.what);
        const auto window = TestWindowInstance();
        QCoreApplication::processEvents();  // on screen
        window->Handle()->move(40, 60);
        QWidget elsewhere;
        elsewhere.setGeometry(520, 400, 200, 100);
        elsewhere.show();
        QApplication::setActiveWindow(&elsewhere);
        QWidget* owner = way.overTheWindow ? window->Handle() : &elsewhere;
        const auto whose = [&](const QObject* object) -> std::string {
            if (!object) return "none";
            if (object == window->Handle() || object == window->Handle()->windowHandle())
                return "the window's";
            if (object == &elsewhere || object == elsewhere.windowHandle()) return "elsewhere's";
            return "another's";
        };

        QMessageBox* box = nullptr;
        QWidget* parent = nullptr;
        QWindow* transientParent = nullptr;
        QRect area;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        ModalGuard::ShowAndAct(
            [&] { way.raise(*window, elsewhere); },
            [&] {
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                parent = box->parentWidget();
                transientParent = box->windowHandle()->transientParent();
                area = box->geometry();
                icon = box->icon();
                box->reject();
            });
        ASSERT_NE(box, nullptr) << "no message box";
        EXPECT_EQ(whose(parent), whose(owner));
        EXPECT_EQ(whose(transientParent), whose(owner));
        const QPoint offCentre = area.center() - owner->geometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 1) << offCentre.x() << ", " << offCentre.y();
        EXPECT_GE(area.width(), titleNeeds("Velmora"));
        EXPECT_EQ(icon, way.icon);
        window->Close();
    }
}

// A plain message starts at the box's left margin, with no empty column
// where a box with an icon shows it, and the box is no wider than its title
// bar, with half a line of padding at either end, and its text need.
TEST(MessageBoxTest, APlainMessageStartsAtTheLeftMarginAndIsNoWiderThanItNeeds) {
    const QString text = "There are no frets to export.";
    int textLeft = -1, textWidth = 0, width = 0;
    QMargins margins;
    ModalGuard::ShowAndAct([&] { MsgBox(text.toStdString()); },
                           [&] {
                               auto* box =
                                   qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                               if (!box) return;
                               for (const auto* label : box->findChildren<QLabel*>()) {
                                   if (label->text() != text) continue;
                                   textLeft = label->mapTo(box, QPoint(0, 0)).x();
                                   textWidth = label->sizeHint().width();
                               }
                               margins = box->layout()->contentsMargins() + box->contentsMargins();
                               width = box->width();
                               box->reject();
                           });
    EXPECT_EQ(textLeft, margins.left());
    const int padding = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).height();
    EXPECT_LE(width, std::max(titleNeeds("Velmora") + padding, textWidth) + margins.left() +
                         margins.right());
}
