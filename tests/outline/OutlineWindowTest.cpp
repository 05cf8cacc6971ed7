/*
 * Drives the Print Fret Outline window through Qt, covering its design-time layout, opening it
 * from the main window with Ctrl+P and leaving it, resetting its popup on the next opening, and
 * which window owns an error box raised by its Save button. Calling frmFretOutline() gives back a
 * shared window that the tests compare by identity, and openOutline looks it up under its
 * registered name. ModalGuard::ShowAndAct gets one lambda that opens a modal window and another
 * that acts on it. ScriptedDialogs answers save dialogs and records what was asked of them.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "app/FileTypes1.h"
#include "app/Window1.h"
#include "framework/ui/ScriptedDialogs.h"
#include "outline/frmFretOutline.h"
#include "tests/support/ModalGuard.h"

namespace {

// Gives back the window registered under the outline's name. The Ctrl+P test expects null from it
// once the window has been left.
std::shared_ptr<Window> openOutline() {
    return Window::_GetImplicitWindow(frmFretOutline::kRegisteredName);
}

// PushButton1 is Cancel, PushButton2 is Print and is the default button, and PushButton3 is Save.
// The popup starts on its first entry, one fretboard.
TEST(OutlineWindowTest, OpensWithItsDesignTimeValues) {
    auto window = frmFretOutline();
    EXPECT_EQ(window->Title(), "Print Fret Outline");
    EXPECT_EQ(window->Width(), 351);
    EXPECT_EQ(window->Height(), 140);
    // qobject_cast yields null when a handle is not a QPushButton, so the assert below must pass
    // before any text is read.
    auto* cancel = qobject_cast<QPushButton*>(window->PushButton1()->Handle());
    auto* print = qobject_cast<QPushButton*>(window->PushButton2()->Handle());
    auto* save = qobject_cast<QPushButton*>(window->PushButton3()->Handle());
    ASSERT_TRUE(cancel && print && save);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(print->text(), "Print");
    EXPECT_EQ(save->text(), "Save");
    EXPECT_TRUE(print->isDefault());
    EXPECT_EQ(window->Label1()->Text(), "Number of Fretboards:");
    ASSERT_EQ(window->PopupMenu1()->ListCount(), 10);
    // Entry i holds the text i + 1, so index 0 reads "1" and index 9 reads "10".
    for (Integer i = 0; i < 10; ++i)
        EXPECT_EQ(window->PopupMenu1()->List(i), std::to_string(i + 1));
    EXPECT_EQ(window->PopupMenu1()->ListIndex(), 0);
    // The popup must be a child widget of the group box, not of the window itself.
    EXPECT_EQ(window->PopupMenu1()->Handle()->parentWidget(), window->GroupBox1()->Handle());
    // Exact geometry of the Print button: x 251, y 98, 80 wide, 22 high.
    EXPECT_EQ(window->PushButton2()->_WindowRect(), QRect(251, 98, 80, 22));
    // While the window stays open, frmFretOutline() keeps giving back this same object. Closing it
    // lets later tests start from a fresh window.
    window->Close();
}

// Ctrl+P in the main window shows the outline window modally; each way of
// leaving it without a command closes it and draws nothing.
TEST(OutlineWindowTest, ControlPOpensItAndCancelEscapeAndTheCloseBoxCloseIt) {
    if (!FileTypes1::Png()) FileTypes1::_Initialize();
    // Each entry pairs a trace name with one way out: a click on Cancel, Escape sent to the
    // window, or a close request like the title bar's close box.
    const std::pair<const char*, std::function<void(class frmFretOutline&)>> ways[] = {
        {"Cancel", [](auto& w) { QTest::mouseClick(w.PushButton1()->Handle(), Qt::LeftButton); }},
        {"Escape", [](auto& w) { QTest::keyClick(w.Handle(), Qt::Key_Escape); }},
        {"close box", [](auto& w) { w.Handle()->close(); }},
    };
    auto main = Window1();
    QCoreApplication::processEvents();
    main->TextField1()->setText("25.5");
    main->TextField2()->setText("22");
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        // The main window counts as active while its closed dialog keeps the
        // focus, so the wait is for the window itself.
        main->Handle()->activateWindow();
        // qWaitFor polls until the condition holds or its timeout ends. The assert stops this pass
        // if the main window never becomes active.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == main->Handle(); }));
        bool wasModal = false;
        // The Ctrl+P lambda opens the outline modally, and the second lambda runs while it is
        // shown.
        ModalGuard::ShowAndAct(
            [&] { QTest::keyClick(main->Handle(), Qt::Key_P, Qt::ControlModifier); },
            [&, leave = leave] {
                // dynamic_pointer_cast yields null when the registered window is not a
                // frmFretOutline, which the assert catches.
                auto outline = std::dynamic_pointer_cast<class frmFretOutline>(openOutline());
                ASSERT_NE(outline, nullptr);
                wasModal = QApplication::activeModalWidget() == outline->Handle();
                // Escape reaches the window that has the keyboard.
                EXPECT_TRUE(QTest::qWaitForWindowActive(outline->Handle()));
                leave(*outline);
            });
        // Checked after the modal loop has returned, so the window must already be closed and no
        // save dialog requested.
        EXPECT_TRUE(wasModal);
        EXPECT_EQ(openOutline(), nullptr);
        EXPECT_TRUE(ScriptedDialogs::TakeSaveDialogRequests().empty());
    }
}

// Index 6 selects "7" fretboards. After Cancel, a new window must exist, and it must start again
// at index 0.
TEST(OutlineWindowTest, TheNextOpeningStartsFromOneFretboardAgain) {
    auto first = frmFretOutline();
    first->PopupMenu1()->setListIndex(6);
    EXPECT_EQ(frmFretOutline(), first);
    QTest::mouseClick(first->PushButton1()->Handle(), Qt::LeftButton);
    auto second = frmFretOutline();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->PopupMenu1()->ListIndex(), 0);
    second->Close();
}

}  // namespace

namespace {
// A failure raised by a button of the window is shown over that window, not
// over the main window behind it.
TEST(OutlineWindowTest, AFailureOfItsButtonsStandsOverIt) {
    if (!FileTypes1::Png()) FileTypes1::_Initialize();
    auto main = Window1();
    QCoreApplication::processEvents();
    main->TextField1()->setText("25.5");
    const QWindow* over = nullptr;
    const QWindow* outlineWindow = nullptr;
    QString text;
    // The chosen file lies in a folder that does not exist, so Save fails and raises a message
    // box.
    ScriptedDialogs::AnswerNextSaveDialog("/nonexistent/folder/Fret Layout.png");
    ModalGuard::ShowAndAct([] { frmFretOutline()->ShowModal(); },
                           [&] {
                               auto outline = frmFretOutline();
                               outlineWindow = outline->Handle()->windowHandle();
                               // The handler records the box's transient parent and text, rejects
                               // the box, then closes the outline so the outer modal loop can end.
                               ModalGuard::WhenShown<QMessageBox>([&](QMessageBox& box) {
                                   over = box.windowHandle()->transientParent();
                                   text = box.text();
                                   box.reject();
                                   outline->Close();
                               });
                               QTest::mouseClick(outline->PushButton3()->Handle(), Qt::LeftButton);
                           });
    EXPECT_TRUE(text.contains("Fret Layout.png")) << text.toStdString();
    EXPECT_EQ(over, outlineWindow);
}
}  // namespace
