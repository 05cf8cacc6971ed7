/*
 * Each of four windows is opened through its factory and, once events are processed, checked as a
 * screen reader would see it: Qt's accessibility interface for the window and for each named
 * control must report the expected role and name, and for pop-ups also the selected item as the
 * value. The kWindows table drives one test instance per window. SetUp prepares the file types and
 * the App object before any window opens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QAccessible>
#include <QCoreApplication>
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
// What a screen reader is told about a control: its role, its name and, for
// a pop-up, the item it shows.
struct Announced {
    // The control's name as the window knows it, resolved through _ControlByName when the test
    // runs.
    std::string control;
    QAccessible::Role role;
    std::string name;
    // Left empty for controls other than pop-ups, which tells the test to skip the value check.
    std::string value = {};
};

// One window under test: what names the test instance, open creates and shows it, role is the role
// expected for the window itself, and controls lists what each of its controls must announce.
struct Design {
    const char* what;
    std::function<std::shared_ptr<Window>()> open;
    QAccessible::Role role;
    std::vector<Announced> controls;
};

// Found by googletest through argument-dependent lookup, so a failing instance prints the window's
// name rather than the struct's raw bytes.
void PrintTo(const Design& design, std::ostream* out) { *out << design.what; }

class AccessibilityTest : public FreshStartTest, public testing::WithParamInterface<Design> {
  protected:
    // The base setup runs first; file types and the App object must be registered before a
    // window's factory is called.
    void SetUp() override {
        FreshStartTest::SetUp();
        FileTypes1::_Initialize();
        _RuntimeRegisterAppObject(std::make_shared<class App>());
    }
};

// Converts to std::string so the EXPECT_EQ comparisons below can match against std::string fields
// and literals.
std::string text(const QAccessibleInterface& widget, QAccessible::Text kind) {
    return widget.text(kind).toStdString();
}

const Design kWindows[] = {
    {"MainWindow",
     [] { return Window1(); },
     QAccessible::Window,
     {{"TextField1", QAccessible::EditableText, "Scale Length"},
      {"TextField2", QAccessible::EditableText, "Number of Frets"},
      {"TextField3", QAccessible::EditableText, "Frets Per Octave"},
      {"PopupMenu1", QAccessible::ComboBox, "Precision", "3"},
      {"Listbox1", QAccessible::Table, "Fret Table"},
      {"Label2", QAccessible::StaticText, "Inches"}}},
    {"PrintFretOutline",
     [] { return frmFretOutline(); },
     QAccessible::Dialog,
     {{"PopupMenu1", QAccessible::ComboBox, "Number of Fretboards", "1"}}},
    {"CalculateStringSize",
     [] { return frmCalcStringSize(); },
     QAccessible::Dialog,
     {{"TextField1", QAccessible::EditableText, "Vibrating String Length"},
      {"PopupMenu1", QAccessible::ComboBox, "Open Tuning", "D4"}}},
    {"About",
     [] { return frmAbout(); },
     QAccessible::Dialog,
     {{"Canvas1", QAccessible::Graphic, "Velmora icon"},
      {"Canvas2", QAccessible::Graphic, "Tavistrel logo"},
      {"Label8", QAccessible::Link, "https://tavistrel.example/"},
      {"Label11", QAccessible::Link, "https://tavistrel.example/gauge"},
      {"Label13", QAccessible::StaticText, "support@tavistrel.example"}}},
};
}  // namespace

// The window is announced by its title as a window or a dialog; each field
// and pop-up by the label beside it, a pop-up's item as its value.
TEST_P(AccessibilityTest, TheWindowAndItsControlsAreAnnouncedByRoleAndName) {
    const Design& design = GetParam();
    const auto window = design.open();
    QCoreApplication::processEvents();  // on screen and opened

    const QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window->Handle());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->role(), design.role);
    // Compared with the window's own Title, so a retitled window still passes as long as its
    // accessible name follows.
    EXPECT_EQ(text(*top, QAccessible::Name), window->Title());
    for (const Announced& expected : design.controls) {
        SCOPED_TRACE(expected.control);
        const QAccessibleInterface* control = QAccessible::queryAccessibleInterface(
            window->_ControlByName(expected.control)->Handle());
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), expected.role);
        EXPECT_EQ(text(*control, QAccessible::Name), expected.name);
        // Only entries that give a value are checked; an empty one means the control has none to
        // announce.
        if (!expected.value.empty()) {
            EXPECT_EQ(text(*control, QAccessible::Value), expected.value);
        }
    }
}

// The generator uses what as the instance name, which must therefore be a valid identifier with no
// spaces.
INSTANTIATE_TEST_SUITE_P(EveryWindow, AccessibilityTest, testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.what); });
