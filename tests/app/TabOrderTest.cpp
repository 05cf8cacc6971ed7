#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/Window1.h"
#include "app/frmAbout.h"
#include "framework/ui/RectControl.h"
#include "framework/ui/Runtime.h"
#include "gauge/frmCalcStringSize.h"
#include "outline/frmFretOutline.h"
#include "tests/app/FreshStart.h"

namespace {
struct Design {
    const char* what;
    std::function<std::shared_ptr<Window>()> open;
    // The controls that take the focus, by TabIndex within their container,
    // a container's controls right after it.
    std::vector<std::string> order;
};

void PrintTo(const Design& design, std::ostream* out) { *out << design.what; }

class TabOrderTest : public FreshStartTest, public testing::WithParamInterface<Design> {
  protected:
    void SetUp() override {
        FreshStartTest::SetUp();
        FileTypes1::_Initialize();
        _RuntimeRegisterAppObject(std::make_shared<class App>());
    }

    // The name of the control that has the focus.
    static std::string focused(const Window& window, const std::vector<std::string>& names) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return "nothing";
        for (const std::string& name : names) {
            if (window._ControlByName(name)->Handle() == focus) return name;
        }
        return "a " + std::string(focus->metaObject()->className()) + " of no control";
    }
};

const Design kWindows[] = {
    // The list holds a table: with rows, a list that takes Tab keeps it.
    {"MainWindow",
     [] {
         auto window = Window1();
         window->TextField1()->setText("25.5");
         window->TextField2()->setText("12");
         return window;
     },
     {"TextField1", "TextField2", "TextField3", "PopupMenu1", "CheckBox7", "Listbox1",
      "cbSimplify"}},
    // The half-fret boxes take the focus while the dulcimer box enables them.
    {"MainWindowOfADulcimer",
     [] {
         auto window = Window1();
         window->TextField1()->setText("25.5");
         window->TextField2()->setText("12");
         window->CheckBox7()->setValue(true);
         return window;
     },
     {"TextField1", "TextField2", "TextField3", "PopupMenu1", "CheckBox7", "CheckBox1", "CheckBox2",
      "CheckBox3", "CheckBox4", "CheckBox5", "Listbox1", "cbSimplify"}},
    {"About", [] { return frmAbout(); }, {"Label8", "PushButton1", "Label11"}},
    {"PrintFretOutline",
     [] { return frmFretOutline(); },
     {"PushButton1", "PushButton2", "PushButton3", "PopupMenu1"}},
    {"CalculateStringSize",
     [] { return frmCalcStringSize(); },
     {"PushButton1", "PopupMenu1", "TextField1"}},
};
}  // namespace

// Tab goes from each control to the next and from the last back to the
// first; Shift+Tab goes back the same way. No control keeps the key for
// itself, the read-only list included.
TEST_P(TabOrderTest, TabAndShiftTabGoRoundTheControlsInTabOrder) {
    const Design& design = GetParam();
    const auto window = design.open();
    QCoreApplication::processEvents();  // on screen and opened
    QApplication::setActiveWindow(window->Handle());
    const std::vector<std::string>& order = design.order;
    window->_ControlByName(order.front())->Handle()->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(focused(*window, order), order.front());

    std::vector<std::string> forwards(order.begin() + 1, order.end());
    forwards.push_back(order.front());
    std::vector<std::string> tabbed;
    for (std::size_t i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tabbed.push_back(focused(*window, order));
    }
    EXPECT_EQ(tabbed, forwards);

    const std::vector<std::string> backwards(order.rbegin(), order.rend());
    std::vector<std::string> shiftTabbed;
    for (std::size_t i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        shiftTabbed.push_back(focused(*window, order));
    }
    EXPECT_EQ(shiftTabbed, backwards);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, TabOrderTest, testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.what); });
