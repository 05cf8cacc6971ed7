#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/Window1.h"
#include "gauge/frmCalcStringSize.h"
#include "tests/app/FreshStart.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/RectText.h"

// With the main window on the second of two screens, in its middle or
// dragged partly past one of its edges, onto the first screen or off both,
// Tools > String Size opens wholly on that screen.
TEST(TwoScreensTest, TheGaugeWindowOpensOnTheMainWindowsScreen) {
    const auto screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "the platform's screen layout";
    ASSERT_EQ(QGuiApplication::primaryScreen(), screens.front());
    const QRect second = screens.back()->availableGeometry();

    ResetToFreshStart();
    auto window = Window1();
    QCoreApplication::processEvents();  // the main window's Open event
    QWidget* main = window->Handle();
    const QSize mainSize = main->frameGeometry().size();
    const struct {
        const char* where;
        QPoint mainAt;
    } cases[] = {
        {"in its middle", second.center() - QPoint(mainSize.width(), mainSize.height()) / 2},
        {"partly on the first screen",
         {second.left() - mainSize.width() / 2 + 20, second.top() + 40}},
        {"past its far corner",
         second.bottomRight() - QPoint(mainSize.width(), mainSize.height()) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        main->move(c.mainAt);
        ASSERT_EQ(main->screen(), screens.back());
        auto* command = main->findChild<QAction*>("mnuCalcStringSize");
        ASSERT_NE(command, nullptr);
        QRect gauge;
        ModalGuard::ShowAndAct([&] { command->trigger(); },
                               [&] {
                                   auto shown = frmCalcStringSize();
                                   gauge = shown->Handle()->frameGeometry();
                                   shown->Close();
                               });
        EXPECT_TRUE(second.contains(gauge)) << RectText(gauge) << " on " << RectText(second);
    }
}
