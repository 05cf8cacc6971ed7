/*
 * Each test drives the Tools > "String Size" command from the main window and inspects the gauge
 * window it opens. chooseStringSize triggers the menu action inside ModalGuard::ShowAndAct, whose
 * second function runs while the gauge is open: it records whether the gauge is the active modal
 * widget, its length, note and result text, runs an optional step, then clicks PushButton1 to
 * close it. After the command returns, no implicit gauge instance may remain, so each call sees a
 * freshly created window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "app/Window1.h"
#include "gauge/frmCalcStringSize.h"
#include "tests/app/FreshStart.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/RectText.h"

namespace {
// What the gauge window holds while it is shown.
struct Seen {
    // length is TextField1's text, note the pop-up's selected item, shown the result label's text.
    std::string length, note, shown;
    // True only if the gauge's widget is the application's active modal widget at the moment it is
    // looked at.
    bool modal = false;
};

class StringSizeCommandTest : public FreshStartTest {
  protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        window = Window1();
        // Lets the main window's Open event run, so the command later finds a fully opened main
        // window.
        QCoreApplication::processEvents();  // the main window's Open event
    }

    // Chooses Tools > "String Size"; once the gauge window has opened, looks
    // at it, runs the step, then closes it with its button.
    Seen chooseStringSize(const std::function<void(class frmCalcStringSize&)>& step = {}) {
        Seen seen;
        // Looked up by object name; if it is missing, a failure is recorded and the trigger is
        // skipped instead of dereferencing null.
        auto* command = window->Handle()->findChild<QAction*>("mnuCalcStringSize");
        EXPECT_NE(command, nullptr);
        ModalGuard::ShowAndAct(
            [&] {
                if (command) command->trigger();
            },
            [&] {
                // Returns the implicit instance, which is the window the command just opened.
                auto gauge = frmCalcStringSize();
                seen.modal = QApplication::activeModalWidget() == gauge->Handle();
                seen.length = gauge->TextField1()->Text();
                seen.note = gauge->PopupMenu1()->List(gauge->PopupMenu1()->ListIndex());
                seen.shown = gauge->Label5()->Text();
                if (step) step(*gauge);
                QTest::mouseClick(gauge->PushButton1()->Handle(), Qt::LeftButton);
            });
        // The implicit instance being gone is what makes the next opening start from defaults
        // again.
        EXPECT_EQ(Window::_GetImplicitWindow(frmCalcStringSize::kRegisteredName), nullptr)
            << "the window has closed when the command returns";
        return seen;
    }

    std::shared_ptr<class Window1> window;
};
}  // namespace

TEST_F(StringSizeCommandTest, TheScaleLengthGoesOverAsTypedWhenItIsAbove0) {
    struct Case {
        const char* scaleLength;
        const char* length;
        const char* shown;
    };
    // A positive scale length is carried over exactly as typed, trailing zero and decimal comma
    // included. Anything else, whether empty, 0, -25 or abc, falls back to 25. For example, "25.5"
    // shows "String Size: 10", the fallback 25 shows "String Size: 11", and 0.5 yields N/A.
    const Case cases[] = {
        {"25.5", "25.5", "String Size: 10"}, {"25.50", "25.50", "String Size: 10"},
        {"", "25", "String Size: 11"},       {"0", "25", "String Size: 11"},
        {"-25", "25", "String Size: 11"},    {"abc", "25", "String Size: 11"},
        {"0.5", "0.5", "String Size: N/A"},  {"25,5", "25,5", "String Size: 10"},
        {"0,5", "0,5", "String Size: N/A"},
    };
    for (const Case& c : cases) {
        window->TextField1()->setText(c.scaleLength);
        const Seen seen = chooseStringSize();
        EXPECT_TRUE(seen.modal) << c.scaleLength;
        EXPECT_EQ(seen.length, c.length) << c.scaleLength;
        EXPECT_EQ(seen.note, "D4") << c.scaleLength;
        EXPECT_EQ(seen.shown, c.shown) << c.scaleLength;
        // Opening the gauge must never rewrite the main window's field.
        EXPECT_EQ(window->TextField1()->Text(), c.scaleLength) << "the main window keeps its text";
    }
}

TEST_F(StringSizeCommandTest, ClosingAndReopeningForgetsTheNoteAndTheLength) {
    const Seen first = chooseStringSize([](class frmCalcStringSize& gauge) {
        gauge.PopupMenu1()->setListIndex(87);
        // Typing 0 after the default 25 makes the length 250.
        QTest::keyClicks(gauge.TextField1()->Handle(), "0");
        EXPECT_EQ(gauge.Label5()->Text(), "String Size: 11") << "A0 at 250 inches";
    });
    EXPECT_EQ(first.shown, "String Size: 11");

    // Reopening must show 25 and D4 again, not the 250 and the note chosen above.
    const Seen second = chooseStringSize();
    EXPECT_EQ(second.length, "25");
    EXPECT_EQ(second.note, "D4");
    EXPECT_EQ(second.shown, "String Size: 11");
}

TEST_F(StringSizeCommandTest, TheGaugeWindowOpensOverTheMainWindow) {
    QRect main = window->Handle()->geometry();
    QRect gaugeFrame;
    QWindow* transientParent = nullptr;
    chooseStringSize([&](class frmCalcStringSize& gauge) {
        gaugeFrame = gauge.Handle()->geometry();
        transientParent = gauge.Handle()->windowHandle()->transientParent();
    });
    EXPECT_TRUE(main.contains(gaugeFrame)) << "over the main window";
    const QPoint offset = gaugeFrame.center() - main.center();
    // Allows up to 2 pixels of distance, which absorbs rounding when the size difference is odd.
    EXPECT_LE(offset.manhattanLength(), 2) << "centred";
    // A transient parent of the main window keeps the gauge attached over it as its dialog.
    EXPECT_EQ(transientParent, window->Handle()->windowHandle());
}

// With the main window dragged partly past an edge of the screen, the gauge
// window opens wholly on the screen's free area, frame and all.
TEST_F(StringSizeCommandTest, TheGaugeWindowOpensWhollyOnTheScreen) {
    QWidget* main = window->Handle();
    const QRect available = main->screen()->availableGeometry();
    const QSize mainSize = main->frameGeometry().size();
    const struct {
        const char* past;
        QPoint mainAt;
    } cases[] = {
        {"left", {available.left() - mainSize.width() / 2, available.top() + 40}},
        {"right", {available.right() - mainSize.width() / 2, available.top() + 40}},
        {"top", {available.left() + 20, available.top() - mainSize.height() / 2}},
        {"bottom", {available.left() + 20, available.bottom() - mainSize.height() / 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.past);
        main->move(c.mainAt);
        // Ensures the move took effect; if the position were clamped, the case would not test
        // overflow.
        ASSERT_EQ(main->frameGeometry().topLeft(), c.mainAt);
        QRect gauge;
        chooseStringSize(
            [&](class frmCalcStringSize& shown) { gauge = shown.Handle()->frameGeometry(); });
        // Frame geometry is compared, so the title bar and borders must also lie within the
        // available area.
        EXPECT_TRUE(available.contains(gauge)) << RectText(gauge) << " on " << RectText(available);
    }
}

TEST_F(StringSizeCommandTest, TheCommandIsHandled) {
    // The handler returns true once the modal run ends; the second function only closes the gauge
    // so that the run can finish.
    ModalGuard::ShowAndAct([&] { EXPECT_TRUE(window->_mnuCalcStringSize_Action()); },
                           [] { frmCalcStringSize()->Close(); });
}
