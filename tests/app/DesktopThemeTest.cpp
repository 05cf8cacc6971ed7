// The program under Qt's GTK platform theme with GNOME's dark theme, as a
// GNOME user with a dark desktop gets it: the desktop's dark palette, and
// Return pressing the focused button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/Window1.h"
#include "framework/ui/ScriptedDialogs.h"
#include "outline/frmFretOutline.h"
#include "tests/support/Contrast.h"
#include "tests/support/MainWindowTest.h"
#include "tests/support/ModalGuard.h"

namespace {
// The contrast of text in that part of a picture: its commonest colour, the
// ground, against the colour that stands out most from it, the text's.
double textContrast(const QImage& picture, const QRect& part) {
    std::map<QRgb, int> counts;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) ++counts[picture.pixel(x, y)];
    }
    const QRgb ground =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    double most = 1;
    for (const auto& [colour, count] : counts) most = std::max(most, ContrastRatio(colour, ground));
    return most;
}

// The theme's conditions, which the tests stand on.
void expectDarkDesktopWhereTheFocusedButtonTakesReturn() {
    ASSERT_LT(QApplication::palette().color(QPalette::Window).lightness(), 100)
        << "run with QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark";
    QWidget window;
    auto* focused = new QPushButton("Focused", &window);
    bool clicked = false;
    QObject::connect(focused, &QPushButton::clicked, [&] { clicked = true; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focused->setFocus();
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(clicked) << "the GTK platform theme lets the focused button take Return";
}

class DesktopThemeTest : public MainWindowTest {
  protected:
    void SetUp() override {
        expectDarkDesktopWhereTheFocusedButtonTakesReturn();
        MainWindowTest::SetUp();
    }
};
}  // namespace

// The labels the design makes black and the fret table's cells, selected or
// not, read at 4.5:1 or better on what the window draws behind them.
TEST_F(DesktopThemeTest, TheLabelsAndTheFretTableReadOnADarkDesktop) {
    enter("25.5", "22");
    auto* table = static_cast<QTableView*>(main->Listbox1()->Handle());
    table->selectRow(2);
    QApplication::processEvents();
    const QImage window = main->Handle()->grab().toImage();
    const auto inWindow = [&](const QWidget& widget, QRect rect) {
        return rect.translated(widget.mapTo(main->Handle(), QPoint(0, 0)));
    };
    // Where a cell's text goes: within the line closing its right edge.
    const auto cell = [&](int row, int column) {
        const QRect rect = table->visualRect(table->model()->index(row, column));
        return inWindow(*table->viewport(), rect.adjusted(0, 0, -2, 0));
    };
    const std::pair<const char*, QRect> texts[] = {
        {"Scale Length:", inWindow(*main->Label1()->Handle(), main->Label1()->Handle()->rect())},
        {"Inches", inWindow(*main->Label2()->Handle(), main->Label2()->Handle()->rect())},
        {"a cell", cell(0, 1)},
        {"a cell of the selected row", cell(2, 1)},
    };
    for (const auto& [what, rect] : texts) {
        EXPECT_GE(textContrast(window, rect), 4.5) << what;
    }
}

// Return in Print Fret Outline prints, as its default button says, though the
// theme gives Return to the focused button; once the user has moved to
// another button, Return presses that one.
TEST_F(DesktopThemeTest, ReturnPrintsUnlessTheUserMovedToAnotherButton) {
    enter("25.5", "22");
    struct Way {
        const char* what;
        std::function<void(QWindow&)> moveFirst;
        bool pageSetup, saveDialog;
    };
    const Way ways[] = {
        {"as it opens", [](QWindow&) {}, true, false},
        {"after Tab to Save", [](QWindow& w) { QTest::keyClick(&w, Qt::Key_Tab); }, false, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        ScriptedDialogs::CancelNextPageSetupDialog();
        ScriptedDialogs::CancelNextSaveDialog();
        ModalGuard::ShowAndAct([&] { frmFretOutline()->ShowModal(); },
                               [&] {
                                   auto outline = frmFretOutline();
                                   ASSERT_TRUE(QTest::qWaitForWindowActive(outline->Handle()));
                                   QWindow& keys = *outline->Handle()->windowHandle();
                                   way.moveFirst(keys);
                                   QTest::keyClick(&keys, Qt::Key_Return);
                               });
        EXPECT_EQ(Window::_GetImplicitWindow(frmFretOutline::kRegisteredName), nullptr);
        EXPECT_EQ(!ScriptedDialogs::TakePageSetupDialogAnswer(), way.pageSetup);
        EXPECT_EQ(ScriptedDialogs::TakeSaveDialogRequests().size(), way.saveDialog ? 1U : 0U);
        ScriptedDialogs::ClearPrintDialogs();
        ScriptedDialogs::ClearSaveDialogs();
    }
}
