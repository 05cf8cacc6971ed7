#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

#include "app/Window1.h"
#include "outline/frmFretOutline.h"
#include "tests/support/MainWindowTest.h"
#include "tests/support/ModalGuard.h"

namespace {
// On X, Qt's print dialog proposes a PDF file named after the document it
// is given, cut at the name's last point.
class PrintDialogOnXTest : public MainWindowTest {
  protected:
    // The PDF file that the print dialog proposes, read from its field as it
    // opens; the dialog is then cancelled.
    static void readProposalAndCancel(QPrintDialog& dialog, QString& proposal) {
        auto* file = dialog.findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr);
        proposal = file->text();
        dialog.reject();
    }

    // Opens Print Fret Outline with File > Print Fretboard and presses one
    // of its buttons as soon as it is shown; gives back the window.
    QWidget* pressAtOnce(std::shared_ptr<PushButton> (frmFretOutline::*button)() const) {
        auto* command = main->Handle()->findChild<QAction*>("mnuPrint");
        EXPECT_NE(command, nullptr);
        if (!command) return nullptr;
        QWidget* outline = nullptr;
        ModalGuard::ShowAndAct([&] { command->trigger(); },
                               [&] {
                                   auto shown = frmFretOutline();
                                   outline = shown->Handle();
                                   QTest::mouseClick(std::invoke(button, *shown)->Handle(),
                                                     Qt::LeftButton);
                               });
        return outline;
    }
};
}  // namespace

// File > Print Fretboard, Print, and the page setup accepted: the print
// dialog proposes the file Qt proposes for any document without a name,
// not one named after the 25.5-inch board's job and cut at its point.
TEST_F(PrintDialogOnXTest, TheProposedPdfIsQtsOwn) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QString qtsOwn;
    QPrinter unnamed(QPrinter::HighResolution);
    QPrintDialog dialog(&unnamed);
    ModalGuard::ShowAndAct([&] { dialog.exec(); }, [&] { readProposalAndCancel(dialog, qtsOwn); });
    ASSERT_TRUE(qtsOwn.endsWith(".pdf")) << qtsOwn.toStdString();

    enter("25.5", "22");
    QString proposed;
    ModalGuard::WhenShown<QPageSetupDialog>([](QPageSetupDialog& setup) { setup.accept(); });
    ModalGuard::WhenShown<QPrintDialog>(
        [&](QPrintDialog& shown) { readProposalAndCancel(shown, proposed); });
    pressAtOnce(&frmFretOutline::PushButton2);  // Print
    EXPECT_EQ(proposed.toStdString(), qtsOwn.toStdString());
}

// Print and Save in Print Fret Outline, pressed at once, before the window
// manager has made the window active, and Page Setup accepted at once: the
// dialogs they open stand over Print Fret Outline, the print dialog too,
// which opens as Page Setup closes, before the window manager has made any
// window active again.
TEST_F(PrintDialogOnXTest, TheDialogsOfPrintFretOutlineStandOverIt) {
    enter("25.5", "22");
    QWidget *setupOwner = nullptr, *printOwner = nullptr, *saveOwner = nullptr;
    ModalGuard::WhenShown<QPageSetupDialog>([&](QPageSetupDialog& setup) {
        setupOwner = setup.parentWidget();
        setup.accept();
    });
    ModalGuard::WhenShown<QPrintDialog>([&](QPrintDialog& shown) {
        printOwner = shown.parentWidget();
        shown.reject();
    });
    QWidget* outline = pressAtOnce(&frmFretOutline::PushButton2);  // Print
    EXPECT_EQ(setupOwner, outline);
    EXPECT_EQ(printOwner, outline);

    ModalGuard::WhenShown<QFileDialog>([&](QFileDialog& shown) {
        saveOwner = shown.parentWidget();
        shown.reject();
    });
    outline = pressAtOnce(&frmFretOutline::PushButton3);  // Save
    EXPECT_EQ(saveOwner, outline);
}
