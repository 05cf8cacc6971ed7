#include <gtest/gtest.h>

#include <QAction>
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
    auto* command = main->Handle()->findChild<QAction*>("mnuPrint");
    ASSERT_NE(command, nullptr);
    ModalGuard::ShowAndAct([&] { command->trigger(); },
                           [] {
                               auto outline = frmFretOutline();
                               QTest::mouseClick(outline->PushButton2()->Handle(), Qt::LeftButton);
                           });
    EXPECT_EQ(proposed.toStdString(), qtsOwn.toStdString());
}
