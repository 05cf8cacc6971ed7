#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include "framework/ui/Modal.h"

namespace {
void activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
}
}  // namespace

// Once a modal loop has ended, the window in front before it has the keyboard
// again, unless the keyboard has gone to another program or another window of
// the program has come to the front.
TEST(ModalTest, TheWindowInFrontGetsTheKeyboardBackOnlyWhereNothingElseHasIt) {
    const struct {
        const char* what;
        std::function<void(QWidget& other)> duringTheLoop;
        bool frontHasTheKeyboard;
    } cases[] = {
        {"nothing but the modal window closing", [](QWidget&) {}, true},
        {"another program took the keyboard",
         [](QWidget&) {
             QWindowSystemInterface::handleWindowActivated(nullptr);
             QWindowSystemInterface::sendWindowSystemEvents(QEventLoop::AllEvents);
         },
         false},
        {"another window of the program came to the front",
         [](QWidget& other) {
             other.show();
             activate(other);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget front, modal, other;
        front.show();
        activate(front);
        RunModal(&front, [&] {
            modal.show();
            activate(modal);
            c.duringTheLoop(other);
            modal.hide();
        });
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow() == &front, c.frontHasTheKeyboard);
    }
}
