/*
 * Tests of the main window's fret calculator: each input is driven as a user would drive it, and
 * the test checks the table of fret positions it rebuilds, the pixels it paints, its layout and
 * its release on close. The Window1Test fixture runs its base's SetUp, takes the main window and
 * processes events so that the window's Open handler has run. The helpers type keys, replace a
 * field's text, click a box on its tick mark and read the list back. Tests compare those snapshots
 * before and after each change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>

#include "app/MenuBar1.h"
#include "app/Window1.h"
#include "tests/app/FreshStart.h"
#include "tests/support/PaintCounter.h"

namespace {
// Its SetUp does not create the window, so a test can see the window before the Open event is
// processed.
class Window1BeforeOpenTest : public FreshStartTest {};

class Window1Test : public FreshStartTest {
  protected:
    // Every test of this fixture starts from a window whose Open handler has already chosen the
    // precision and created the engine object.
    void SetUp() override {
        FreshStartTest::SetUp();
        window = Window1();
        // Without this, thisFretData stays null and no precision is selected, as
        // TheRecordsAloneRaiseNoHandler shows.
        QCoreApplication::processEvents();  // the window's Open event
    }

    // Types the text into the field, key by key.
    static void type(TextField& field, const char* text) {
        // keyClicks sends one key event per character, so the field's change handling runs once
        // for each character rather than once for the whole text.
        QTest::keyClicks(field.Handle(), QString::fromUtf8(text));
    }

    // Replaces the field's text as a user does: select all, then type.
    static void retype(TextField& field, const char* text) {
        // With everything selected, the first typed key replaces the old text, so the field passes
        // through each prefix of the new text: "27" is read as 2, then 27.
        QTest::keyClick(field.Handle(), Qt::Key_A, Qt::ControlModifier);
        type(field, text);
    }

    // Clicks the box on its tick mark.
    static void click(CheckBox& box) {
        QWidget* widget = box.Handle();
        QStyleOptionButton option;
        option.initFrom(widget);
        // The indicator rectangle comes from the widget's own style, in widget coordinates, so the
        // click lands on the tick mark whatever the style or caption width.
        const QRect mark =
            widget->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, mark.center());
    }

    // Every cell of the list, row by row.
    std::vector<std::vector<std::string>> table() const {
        std::vector<std::vector<std::string>> rows;
        auto list = window->Listbox1();
        // The column count is fixed at 7, the count that TheRecordsAloneRaiseNoHandler checks, so
        // a snapshot covers every cell and two snapshots compare cell by cell.
        for (Integer row = 0; row < list->ListCount(); ++row) {
            rows.emplace_back();
            for (Integer column = 0; column < 7; ++column) {
                rows.back().push_back(list->Cell(row, column));
            }
        }
        return rows;
    }

    // Column 0 holds the row labels: fret numbers, "n+" for half frets, "" for the empty row and
    // "Last Fret to Bridge".
    std::vector<std::string> labels() const {
        std::vector<std::string> column;
        auto list = window->Listbox1();
        for (Integer row = 0; row < list->ListCount(); ++row) column.push_back(list->Cell(row, 0));
        return column;
    }

    // Window1() returns this same pointer on every call, so tests reach the window either way.
    std::shared_ptr<class Window1> window;
};

// Half-fret rows are the only ones whose label ends with "+", as in "3+".
bool anyHalfFret(const std::vector<std::string>& labels) {
    return std::any_of(labels.begin(), labels.end(),
                       [](const std::string& label) { return label.ends_with("+"); });
}
}  // namespace

TEST_F(Window1BeforeOpenTest, TheRecordsAloneRaiseNoHandler) {
    // Only the design-time values are in place: no handler has run, so there is no engine object,
    // no list row and no selected precision.
    auto window = Window1();
    EXPECT_EQ(window->thisFretData, nullptr);
    EXPECT_EQ(window->Listbox1()->ColumnCount(), 7);
    EXPECT_EQ(window->Listbox1()->ListCount(), 0);
    EXPECT_EQ(window->TextField1()->Text(), "");
    EXPECT_EQ(window->TextField2()->Text(), "");
    EXPECT_EQ(window->TextField3()->Text(), "12");
    ASSERT_EQ(window->PopupMenu1()->ListCount(), 5);
    // Item i reads i+1, so the list index is always one less than the precision it selects.
    for (Integer i = 0; i < 5; ++i) EXPECT_EQ(window->PopupMenu1()->List(i), std::to_string(i + 1));
    EXPECT_TRUE(window->CheckBox5()->Value());
    for (const auto& box : {window->CheckBox1(), window->CheckBox2(), window->CheckBox3(),
                            window->CheckBox4(), window->CheckBox7(), window->cbSimplify()}) {
        EXPECT_FALSE(box->Value()) << box->Caption();
    }
    EXPECT_FALSE(window->GroupBox1()->Enabled());
    EXPECT_FALSE(window->CheckBox5()->Handle()->isEnabled());
    EXPECT_EQ(window->Label2()->Text(), "Inches\r");
    EXPECT_EQ(window->Title(), "Velmora");
}

// Index 2 holds "3", so the Open handler's choice gives the engine a precision of 3 with no frets
// yet.
TEST_F(Window1Test, OpeningSelectsPrecisionThreeAndLeavesTheListEmpty) {
    EXPECT_EQ(window->PopupMenu1()->ListIndex(), 2);
    ASSERT_NE(window->thisFretData, nullptr);
    EXPECT_EQ(window->thisFretData->num_frets, 0);
    EXPECT_EQ(window->thisFretData->precision, 3);
    EXPECT_EQ(window->Listbox1()->ListCount(), 0);
    // The first pair of "Nut to Fret" and "Fret to Fret" columns shows decimal inches; the second
    // pair shows fractions in fret rows (column 3 reads "1 28/64" below) and millimetres in the
    // bridge row.
    const std::vector<std::string> headings = {"Fret #",      "Nut to Fret",  "Fret to Fret",
                                               "Nut to Fret", "Fret to Fret", "Nut mm",
                                               "Fret mm"};
    for (Integer column = 0; column < 7; ++column) {
        EXPECT_EQ(window->Listbox1()->Heading(column), headings[column]);
    }
}

// Two calls return the same pointer, and each accessor returns the same control object on every
// call.
TEST_F(Window1Test, EveryAccessorCallReturnsTheOneMainWindow) {
    EXPECT_EQ(Window1(), window);
    EXPECT_EQ(Window1(), window);
    EXPECT_EQ(window->Label2(), window->Label2());
    EXPECT_EQ(window->Label6()->Text(), "Precision:");
    EXPECT_EQ(window->MenuBar(), ::MenuBar1());
}

// The number of frets is set first, so that each keystroke of the scale length already produces a
// full table.
TEST_F(Window1Test, EachKeystrokeOfTheScaleLengthBuildsAFullTable) {
    window->TextField2()->setText("12");
    std::vector<Double> lengths;
    std::shared_ptr<cFretCalculator> previous = window->thisFretData;
    for (const char* key : {"2", "5", ".", "5"}) {
        type(*window->TextField1(), key);
        // Each keystroke replaces the engine object rather than changing the old one.
        EXPECT_NE(window->thisFretData, previous);
        previous = window->thisFretData;
        lengths.push_back(window->thisFretData->scale_length);
        // 12 fret rows, the empty row and the bridge row give 14.
        EXPECT_EQ(window->Listbox1()->ListCount(), 14);  // 12 frets, the empty row, the bridge
    }
    // After "25." the length is still read as 25; only the last "5" makes it 25.5.
    EXPECT_EQ(lengths, (std::vector<Double>{2, 25, 25, 25.5}));
    EXPECT_EQ(window->TextField1()->Text(), "25.5");
}

// A keystroke rebuilds the table and the list is painted once for it, with
// its scroll position kept.
TEST_F(Window1Test, AKeystrokePaintsTheListOnce) {
    window->TextField2()->setText("100");
    window->TextField1()->setText("25");
    // The list's handle is the table view itself, so its viewport is the widget that receives the
    // paints.
    auto* view = static_cast<QTableView*>(window->Listbox1()->Handle());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Handle()));
    PaintCounter counter(view->viewport());
    // The list's paints for a change: however slow the machine, the first is
    // waited for, then whatever is still posted or due runs, a second paint
    // with it.
    auto paintsFor = [&](const std::function<void()>& change) {
        // The count restarts for each change, so the value returned counts only that change's
        // paints.
        counter.paints = 0;
        change();
        EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints >= 1; }));
        // processEvents returns false once it finds nothing to run, so the wait ends only when the
        // window is idle, and any second paint is counted by then.
        EXPECT_TRUE(QTest::qWaitFor([] {
            return !QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
        })) << "the window never settles";
        return counter.paints;
    };
    // Scrolling first puts the view away from the top, so the check at the end shows that
    // rebuilding kept the position; the paints from scrolling are not checked.
    paintsFor([&] { view->verticalScrollBar()->setValue(40); });
    for (const char* key : {".", "5"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(paintsFor([&] { type(*window->TextField1(), key); }), 1);
    }
    // 100 frets plus the empty row and the bridge row give 102, in the list and in the view's
    // model alike.
    EXPECT_EQ(window->Listbox1()->ListCount(), 102);
    EXPECT_EQ(view->model()->rowCount(), 102);
    EXPECT_EQ(view->verticalScrollBar()->value(), 40);
}

TEST_F(Window1Test, TheFretsTextIsTruncatedAndClampedByTheEngine) {
    window->TextField1()->setText("25");
    EXPECT_EQ(window->Listbox1()->ListCount(), 0) << "no frets typed yet";
    const std::vector<std::pair<const char*, Integer>> cases = {
        {"2", 2}, {"24.9", 24}, {"-3.7", 0}, {"99999999999999999999", 0}, {"abc", 0}};
    for (const auto& [text, frets] : cases) {
        window->TextField2()->setText(text);
        EXPECT_EQ(window->thisFretData->num_frets, frets) << text;
        // With frets, two rows are added to them (the empty row and the bridge row); with none,
        // the list has no rows at all.
        EXPECT_EQ(window->Listbox1()->ListCount(), frets > 0 ? frets + 2 : 0) << text;
    }
}

// A decimal comma, as German and French keyboards type it, is the point in
// every field: the table is the one of the point's number. Text that holds a
// point keeps reading as far as its first comma.
TEST_F(Window1Test, ADecimalCommaIsThePointInEveryField) {
    const struct {
        int field;
        const char *withComma, *withPoint;
    } cases[] = {
        {1, "25,5", "25.5"},
        {2, "1,2e1", "1.2e1"},
        {3, "2,4e1", "2.4e1"},
        {1, "1,234.5", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withComma);
        // Every field is reset before each case, so each case starts from 25 inches, 2 frets and
        // 12 frets per octave.
        window->TextField1()->setText("25");
        window->TextField2()->setText("2");
        window->TextField3()->setText("12");
        const auto field = c.field == 1   ? window->TextField1()
                           : c.field == 2 ? window->TextField2()
                                          : window->TextField3();
        retype(*field, c.withComma);
        const auto typed = table();
        // The field keeps the comma as the user typed it; only the reading of the text treats it
        // as a point.
        EXPECT_EQ(field->Text(), c.withComma);
        retype(*field, c.withPoint);
        EXPECT_EQ(typed, table());
        // The comma operator retypes "9" before taking the snapshot; if "9" gave the same table,
        // the equality above would prove nothing.
        EXPECT_NE(typed, (retype(*field, "9"), table())) << "the case tells nothing";
    }
    window->TextField2()->setText("2");
    window->TextField3()->setText("12");
    retype(*window->TextField1(), "25,5");
    EXPECT_EQ(window->thisFretData->scale_length, 25.5);
    // 25.5 × (1 − 2^(−1/12)) = 1.4312, shown with the default 3 decimals as 1.431.
    EXPECT_EQ(window->Listbox1()->Cell(0, 1), "1.431");
}

TEST_F(Window1Test, TheRowsFollowTheFretOffsetsText) {
    window->TextField1()->setText("25");
    window->TextField2()->setText("2");
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "2", "", "Last Fret to Bridge"}));
    auto list = window->Listbox1();
    // The first fret has no fret before it, so its fret-to-fret distance is "--".
    EXPECT_EQ(list->Cell(0, 2), "--");
    for (Integer column = 0; column < 7; ++column) EXPECT_EQ(list->Cell(2, column), "");
    // The bridge row leaves its last column empty, and its column 1 carries an inch mark.
    EXPECT_EQ(list->Cell(3, 6), "");
    EXPECT_TRUE(list->Cell(3, 1).ends_with("\""));
    // 25 × (1 − 2^(−1/12)) = 1.40314; at precision 3 this is 1.403, and at index 4 (precision 5)
    // it is 1.40314.
    EXPECT_EQ(list->Cell(0, 1), "1.403");

    window->PopupMenu1()->setListIndex(4);
    EXPECT_EQ(window->thisFretData->precision, 5);
    EXPECT_EQ(list->Cell(0, 1), "1.40314");
}

TEST_F(Window1Test, TheDulcimerBoxSwitchesTheGroupAndTheHalfFrets) {
    window->TextField1()->setText("25");
    window->TextField2()->setText("10");
    window->CheckBox3()->setValue(true);
    // Three+ is ticked while the window is not set to dulcimer, so no half frets appear yet.
    EXPECT_FALSE(anyHalfFret(labels())) << "half frets count only on a dulcimer";

    window->CheckBox7()->setValue(true);
    EXPECT_TRUE(window->GroupBox1()->Enabled());
    EXPECT_TRUE(window->CheckBox1()->Handle()->isEnabled());
    EXPECT_TRUE(window->thisFretData->isDulcimer);
    auto rows = labels();
    auto three = std::find(rows.begin(), rows.end(), "3");
    ASSERT_NE(three, rows.end());
    EXPECT_EQ(*(three + 1), "3+");
    // Six+ is ticked at design time, so "6+" appears as soon as the dulcimer box is ticked.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "6+"), rows.end());

    window->CheckBox3()->setValue(false);
    rows = labels();
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "3+"), rows.end());

    window->CheckBox7()->setValue(false);
    EXPECT_FALSE(window->GroupBox1()->Enabled());
    EXPECT_FALSE(window->CheckBox5()->Handle()->isEnabled());
    EXPECT_FALSE(anyHalfFret(labels()));
    // Disabling the group leaves the values of the boxes in it unchanged.
    EXPECT_TRUE(window->CheckBox5()->Value()) << "the boxes keep their values";
}

TEST_F(Window1Test, SimplifyReachesTheEngine) {
    window->TextField1()->setText("25");
    window->TextField2()->setText("3");
    // setValue raises the box's change handling just as a click does, so the engine picks up the
    // flag.
    window->cbSimplify()->setValue(true);
    EXPECT_TRUE(window->thisFretData->Simplify);
}

// Each input, changed by the user, rebuilds the table at once; changed back,
// it gives the very table it started from.
TEST_F(Window1Test, EveryInputRebuildsTheTableWhenTheUserChangesIt) {
    window->TextField1()->setText("25.5");
    window->TextField2()->setText("12");
    auto& w = *window;
    const struct {
        const char* input;
        bool dulcimer;  // the "Dulcimer" box before the change
        std::function<void()> change, changeBack;
        int row, column;
        const char *before, *after;
    } cases[] = {
        {"scale length", false, [&] { retype(*w.TextField1(), "27"); },
         [&] { retype(*w.TextField1(), "25.5"); }, 0, 1, "1.431", "1.515"},
        {"number of frets", false,
         [&] { QTest::keyClick(w.TextField2()->Handle(), Qt::Key_Backspace); },
         [&] { type(*w.TextField2(), "2"); }, 1, 0, "2", ""},
        {"frets per octave", false,
         [&] { QTest::keyClick(w.TextField3()->Handle(), Qt::Key_Backspace); },
         [&] { type(*w.TextField3(), "2"); }, 0, 1, "1.431", "12.750"},
        {"precision", false, [&] { QTest::keyClick(w.PopupMenu1()->Handle(), Qt::Key_Down); },
         [&] { QTest::keyClick(w.PopupMenu1()->Handle(), Qt::Key_Up); }, 0, 1, "1.431", "1.4312"},
        {"Simplify Factions", false, [&] { click(*w.cbSimplify()); },
         [&] { click(*w.cbSimplify()); }, 0, 3, "1 28/64", "1 7/16"},
        {"Dulcimer", false, [&] { click(*w.CheckBox7()); }, [&] { click(*w.CheckBox7()); }, 0, 1,
         "1.431", "2.782"},
        // On a dulcimer with the design's Six+: 1 2 3 4 5 6 6+ 7 ...
        {"Zero+", true, [&] { click(*w.CheckBox1()); }, [&] { click(*w.CheckBox1()); }, 0, 0, "1",
         "0+"},
        {"One+", true, [&] { click(*w.CheckBox2()); }, [&] { click(*w.CheckBox2()); }, 1, 0, "2",
         "1+"},
        {"Three+", true, [&] { click(*w.CheckBox3()); }, [&] { click(*w.CheckBox3()); }, 3, 0, "4",
         "3+"},
        {"Four+", true, [&] { click(*w.CheckBox4()); }, [&] { click(*w.CheckBox4()); }, 4, 0, "5",
         "4+"},
        {"Six+", true, [&] { click(*w.CheckBox5()); }, [&] { click(*w.CheckBox5()); }, 6, 0, "6+",
         "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // Cases that do not use a dulcimer come first; setting the box on every case makes the
        // dulcimer cases start from a dulcimer and the others from its absence.
        window->CheckBox7()->setValue(c.dulcimer);
        const auto before = table();
        // This guards the indexing below when a change leaves fewer rows than the case reads.
        ASSERT_GT(before.size(), static_cast<std::size_t>(c.row));
        EXPECT_EQ(before[c.row][c.column], c.before);

        c.change();
        const auto after = table();
        ASSERT_GT(after.size(), static_cast<std::size_t>(c.row));
        EXPECT_EQ(after[c.row][c.column], c.after);

        c.changeBack();
        // Changing the input back must give the starting table cell for cell, so no state from the
        // change is left behind.
        EXPECT_EQ(table(), before);
    }
}

// Ticked alone on a 16-fret dulcimer, each box gives its half fret in every
// octave that the frets reach, each row right after its diatonic fret.
TEST_F(Window1Test, EachHalfFretBoxAloneGivesItsOwnRows) {
    window->TextField1()->setText("27");
    window->TextField2()->setText("16");
    window->CheckBox7()->setValue(true);
    auto& w = *window;
    const struct {
        const char* box;
        std::shared_ptr<CheckBox> (Window1::*accessor)() const;
        std::set<int> after;  // the diatonic frets followed by a half fret
        const char* firstPosition;
    } cases[] = {
        {"Zero+", &Window1::CheckBox1, {0, 7, 14}, "1.515"},  // semitone 1
        {"One+", &Window1::CheckBox2, {1, 8, 15}, "4.296"},   // semitone 3
        {"Three+", &Window1::CheckBox3, {3, 10}, "7.908"},    // semitone 6
        {"Four+", &Window1::CheckBox4, {4, 11}, "9.991"},     // semitone 8
        {"Six+", &Window1::CheckBox5, {6, 13}, "12.697"},     // semitone 11
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        for (const auto& box :
             {w.CheckBox1(), w.CheckBox2(), w.CheckBox3(), w.CheckBox4(), w.CheckBox5()})
            box->setValue(false);
        ASSERT_FALSE(anyHalfFret(labels()));
        click(*(w.*c.accessor)());

        std::vector<std::string> expected;
        // Zero+ comes before fret 1, so its label heads the list.
        if (c.after.contains(0)) expected.push_back("0+");
        for (int fret = 1; fret <= 16; ++fret) {
            expected.push_back(std::to_string(fret));
            if (c.after.contains(fret)) expected.push_back(std::to_string(fret) + "+");
        }
        expected.insert(expected.end(), {"", "Last Fret to Bridge"});
        EXPECT_EQ(labels(), expected);

        const auto rows = labels();
        const auto first = std::find_if(rows.begin(), rows.end(), [](const std::string& label) {
            return label.ends_with("+");
        });
        ASSERT_NE(first, rows.end());
        // The iterator's distance from the start is the row index of the first half fret in the
        // list.
        EXPECT_EQ(window->Listbox1()->Cell(first - rows.begin(), 1), c.firstPosition);
    }
}

// 25.5 inches, two frets: every decimal field, in inches and millimetres,
// has as many decimals as the precision chosen.
TEST_F(Window1Test, EveryPrecisionShowsItsOwnNumberOfDecimals) {
    window->TextField1()->setText("25.5");
    window->TextField2()->setText("2");
    using Row = std::vector<std::string>;
    const struct {
        Row fret1, fret2, bridge;
    } precisions[] = {
        {{"1.4", "36.4"}, {"2.8", "1.4", "70.7", "34.3"}, {"22.7\"", "577.0 mm"}},
        {{"1.43", "36.35"}, {"2.78", "1.35", "70.66", "34.31"}, {"22.72\"", "577.04 mm"}},
        {{"1.431", "36.353"}, {"2.782", "1.351", "70.665", "34.312"}, {"22.718\"", "577.035 mm"}},
        {{"1.4312", "36.3526"},
         {"2.7821", "1.3509", "70.6649", "34.3123"},
         {"22.7179\"", "577.0351 mm"}},
        {{"1.43121", "36.35261"},
         {"2.78208", "1.35088", "70.66490", "34.31229"},
         {"22.71792\"", "577.03510 mm"}},
    };
    auto list = window->Listbox1();
    // Index i selects precision i+1, so precisions[index] holds the expected text for that
    // precision.
    for (Integer index = 0; index < 5; ++index) {
        SCOPED_TRACE(index + 1);
        window->PopupMenu1()->setListIndex(index);
        const auto& p = precisions[index];
        ASSERT_EQ(list->ListCount(), 4);
        EXPECT_EQ((Row{list->Cell(0, 1), list->Cell(0, 5)}), p.fret1);
        // Fret 2 is at 2.782 inches, 2.782 − 1.431 = 1.351 inches from fret 1, and 2.782 × 25.4 =
        // 70.665 mm.
        EXPECT_EQ((Row{list->Cell(1, 1), list->Cell(1, 2), list->Cell(1, 5), list->Cell(1, 6)}),
                  p.fret2);
        // The bridge row gives the distance from the last fret: 25.5 − 2.782 = 22.718 inches, or
        // 577.035 mm in column 3.
        EXPECT_EQ((Row{list->Cell(3, 1), list->Cell(3, 3)}), p.bridge);
    }
}

TEST_F(Window1Test, EachCellIsPaintedWithTheGradientAndABlackRightEdge) {
    window->TextField1()->setText("25");
    window->TextField2()->setText("2");
    auto* view = static_cast<QTableView*>(window->Listbox1()->Handle());
    const QImage image = view->viewport()->grab().toImage();
    auto rgb = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::tuple{c.red(), c.green(), c.blue()};
    };
    for (int column : {0, 6}) {
        // Row 3 is the bridge row, the last row, so the row below it lies past the list's rows.
        const QRect cell = view->visualRect(view->model()->index(3, column));
        ASSERT_EQ(cell.height(), 22);
        const int x = cell.left() + 1;
        EXPECT_EQ(rgb(x, cell.top()), std::tuple(255, 255, 255));
        EXPECT_EQ(rgb(x, cell.top() + 1), std::tuple(252, 253, 253));
        EXPECT_EQ(rgb(x, cell.top() + 11), std::tuple(232, 233, 233));
        EXPECT_EQ(rgb(x, cell.top() + 21), std::tuple(211, 213, 213));
        // The cell's last pixel column is black over the whole height of the cell.
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            EXPECT_EQ(rgb(cell.right(), y), std::tuple(0, 0, 0)) << "column " << column;
        }
        // Below the last row the list shows its own background.
        const QRect below = cell.translated(0, 22);
        // The next 22-pixel band must still lie inside the viewport, or the pixels read below
        // would not belong to the list.
        ASSERT_LT(below.bottom(), view->viewport()->height());
        const QColor base = view->viewport()->palette().color(QPalette::Base);
        EXPECT_EQ(image.pixelColor(x, below.bottom()), base);
        EXPECT_EQ(image.pixelColor(below.right(), below.top()), base);
    }
}

// Every pixel of the empty row's cells. Pixel row y of a 22-pixel cell lies
// y/22 of the way from white to D1D4D3, each channel cut down to a whole
// number: red falls by 46/22 a row, green by 43/22, blue by 2. The black edge
// covers the whole height.
TEST_F(Window1Test, TheEmptyRowsCellsArePaintedPixelForPixel) {
    constexpr QRgb kGradient[] = {
        0xFFFFFF, 0xFCFDFD, 0xFAFBFB, 0xF8F9F9, 0xF6F7F7, 0xF4F5F5, 0xF2F3F3, 0xF0F1F1,
        0xEEEFEF, 0xECEDED, 0xEAEBEB, 0xE8E9E9, 0xE5E7E7, 0xE3E5E5, 0xE1E3E3, 0xDFE1E1,
        0xDDDFDF, 0xDBDDDD, 0xD9DBDB, 0xD7D9D9, 0xD5D7D7, 0xD3D5D5,
    };
    window->TextField1()->setText("25");
    window->TextField2()->setText("2");
    auto* view = static_cast<QTableView*>(window->Listbox1()->Handle());
    // Converting to RGB32 makes pixel() return 0xffRRGGBB on every platform, and RGB_MASK then
    // drops the alpha byte before the comparison.
    const QImage image = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(window->Listbox1()->Cell(2, 0), "");
    for (int column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        const QRect cell = view->visualRect(view->model()->index(2, column));
        // The table needs one entry per pixel row, so the cell height must equal its size.
        ASSERT_EQ(cell.height(), static_cast<int>(std::size(kGradient)));
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                const QRgb expected = x == cell.width() - 1 ? 0x000000 : kGradient[y];
                // ASSERT stops at the first wrong pixel rather than reporting every pixel of the
                // cell.
                ASSERT_EQ(image.pixel(cell.left() + x, cell.top() + y) & RGB_MASK, expected)
                    << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(Window1Test, ResizingGrowsTheListAndItsColumnsAndMovesNothingElse) {
    QWidget* top = window->Handle();
    const QRect label = window->Label1()->Handle()->geometry();
    window->TextField1()->setText("25");
    // With 24 frets the list needs a scroll bar, so the check below covers the viewport's width
    // with that bar shown.
    window->TextField2()->setText("24");  // more rows than the list shows
    top->resize(top->width() + 100, top->height() + 50);
    EXPECT_EQ(window->Listbox1()->Handle()->geometry(), QRect(309, 14, 730, 466));
    // The columns keep their shares and fill the list's new width.
    const auto* view = static_cast<QTableView*>(window->Listbox1()->Handle());
    const int width = view->viewport()->width();
    ASSERT_GT(width, 700);
    int columns = 0;
    for (int column = 0; column < 7; ++column) {
        // Column 0 takes 10% and each of the six others 15%, which together make exactly 100%.
        EXPECT_NEAR(view->columnWidth(column), width * (column == 0 ? 0.10 : 0.15), 1.0) << column;
        columns += view->columnWidth(column);
    }
    // The widths must add up to the viewport's width exactly, so no rounding gap or overlap is
    // left.
    EXPECT_EQ(columns, width);
    EXPECT_EQ(window->Label1()->Handle()->geometry(), label);
    EXPECT_EQ(window->TextField1()->Handle()->geometry(), QRect(132, 13, 80, 22));
    const int menuBar = window->Handle()->findChild<QMenuBar*>()->height();
    // The minimum height is 450 plus the menu bar, whatever height the style gives the menu bar.
    EXPECT_EQ(top->minimumHeight(), 450 + menuBar);
}

// The columns fill the list from its left inner edge, where column 0 starts,
// to its right one, each with its share of the width: the black right edges
// of the empty row's cells are where the shares put them, and nowhere else.
TEST_F(Window1Test, TheColumnsShareTheListFromItsLeftInnerEdge) {
    window->TextField1()->setText("25");
    window->TextField2()->setText("2");
    ASSERT_EQ(window->Listbox1()->Cell(2, 0), "");
    auto* view = static_cast<QTableView*>(window->Listbox1()->Handle());
    const QImage list = view->grab().toImage();
    const QRect inner = view->contentsRect();
    const QRect emptyRow = view->visualRect(view->model()->index(2, 0));
    const int y = view->viewport()->mapTo(view, emptyRow.center()).y();
    std::vector<int> edges;
    for (int x = 0; x < list.width(); ++x) {
        // Each black pixel on the scan line through the empty row is recorded as an offset from
        // the list's inner left edge, so any stray black pixel also breaks the comparison.
        if ((list.pixel(x, y) & RGB_MASK) == 0) edges.push_back(x - inner.left());
    }
    std::vector<int> expected;
    double share = 0;
    for (const double percent : {10, 15, 15, 15, 15, 15, 15}) {
        share += percent;
        // The edge is the last pixel of each column: with an inner width of 700, the cumulative
        // shares 10%, 25%, 40% … 100% give 69, 174, 279 … 699.
        expected.push_back(static_cast<int>(std::lround(share * inner.width() / 100)) - 1);
    }
    EXPECT_EQ(edges, expected) << "the list's inner width " << inner.width();
    // The headings stand over their columns.
    const QHeaderView* header = view->horizontalHeader();
    // The header's section 0 must start at the same x as column 0, the list's inner left edge.
    EXPECT_EQ(header->mapTo(view, QPoint(header->sectionViewportPosition(0), 0)).x(), inner.left());
}

// The columns keep the list's default alignment: each heading reads from the
// left of its column, as the column's cells do, past the header's margin.
TEST_F(Window1Test, EachHeadingStandsAtTheLeftOfItsColumn) {
    auto* view = static_cast<QTableView*>(window->Listbox1()->Handle());
    QHeaderView* header = view->horizontalHeader();
    const QImage image = header->grab().toImage();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        const int left = header->sectionViewportPosition(column);
        const int right = left + header->sectionSize(column) - 1;
        // The dark pixels of the heading's text, between the section's edges.
        int inkLeft = right, inkRight = left;
        // Skipping the section's edge pixels keeps the section dividers from counting as text.
        for (int x = left + 1; x < right - 1; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (qGray(image.pixel(x, y)) >= 128) continue;
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
        ASSERT_LT(inkLeft, inkRight) << "no heading";
        // A glyph may start a pixel past its origin.
        EXPECT_LE(inkLeft - left, margin + 2) << "the text ends at " << inkRight - left;
    }
}

TEST_F(Window1Test, OnlySimplifyFactionsUsesTheDefaultTextSize) {
    EXPECT_EQ(window->TextField1()->Handle()->font().pixelSize(), 12);
    EXPECT_EQ(window->Label1()->Handle()->font().pixelSize(), 12);
    // Every control but the checkbox uses a 12-pixel font; the checkbox keeps the application's
    // default font.
    EXPECT_EQ(window->cbSimplify()->Handle()->font(), QApplication::font());
    EXPECT_EQ(window->cbSimplify()->Caption(), "Simplify Factions");
}

TEST_F(Window1Test, ClosingTheWindowReleasesItsEngineObject) {
    window->TextField2()->setText("5");
    // A weak pointer observes the engine object without keeping it alive.
    std::weak_ptr<cFretCalculator> engine = window->thisFretData;
    window->Close();
    window.reset();
    // Posted events run here, including any deferred deletion, before the check that the engine
    // object is gone.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(engine.expired());
    // Window1() now makes a new window, and since its Open event has not been processed it has no
    // engine object yet.
    EXPECT_EQ(Window1()->thisFretData, nullptr) << "a new window after the old one closed";
}
