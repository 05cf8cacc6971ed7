#include "framework/ui/MsgBox.h"

#include <algorithm>
#include <optional>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

#include "framework/ui/Modal.h"
#include "framework/ui/Placement.h"
#include "framework/ui/ScriptedDialogs.h"

namespace {
// The width a window manager's title bar needs to show the title whole: the
// title in the platform's title font and, beside it, the window's icon and up
// to three buttons, each about a square as high as the style's title bar, and
// half a line of padding at either end.
int titleBarWidth(const QString& title, const QStyle& style) {
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return metrics.horizontalAdvance(title) + 4 * style.pixelMetric(QStyle::PM_TitleBarHeight) +
           metrics.height();
}

// Without an icon the box's text starts at its left margin: Qt keeps an
// indent in the first column, where a box with an icon shows it.
void startTextAtTheMargin(QGridLayout& grid) {
    for (int i = 0; i < grid.count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid.getItemPosition(i, &row, &column, &rows, &columns);
        if (QSpacerItem* indent = grid.itemAt(i)->spacerItem(); indent && column == 0 && row == 0)
            indent->changeSize(0, 0);
    }
    grid.setHorizontalSpacing(0);
}

// A box in front of its owner, centred over it on its screen, and wide
// enough for its title bar to show the program's name.
class MessageBox : public QMessageBox {
  public:
    MessageBox(Icon icon, const std::string& text, const std::optional<std::string>& detail,
               QWidget* owner)
        // VELMORA_PRODUCT_NAME: the project's name in the build, the program's
        // name as users know it rather than the executable's.
        : QMessageBox(icon, QStringLiteral(VELMORA_PRODUCT_NAME), QString::fromStdString(text), Ok,
                      owner) {
        if (detail) setInformativeText(QString::fromStdString(*detail));
        setWindowModality(Qt::ApplicationModal);
        // Shown, the box takes the width its layout needs, which a spacer
        // as wide as the title bar needs widens.
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
            if (icon == NoIcon) startTextAtTheMargin(*grid);
            const QMargins margins = grid->contentsMargins() + contentsMargins();
            const int width =
                titleBarWidth(windowTitle(), *style()) - margins.left() - margins.right();
            grid->addItem(new QSpacerItem(std::max(width, 0), 0), grid->rowCount(), 0, 1,
                          grid->columnCount());
        }
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sized now
        const QWidget* owner = parentWidget();
        if (!owner) return;
        setGeometry(CentredOver(*owner, size()));
    }
};

void showBox(QMessageBox::Icon icon, const std::string& text,
             const std::optional<std::string>& detail = std::nullopt) {
    if (ScriptedDialogs::CapturingMessages()) {
        ScriptedDialogs::RecordMessage(detail ? text + "\n" + *detail : text);
        return;
    }
    MessageBox box(icon, text, detail, DialogOwner());
    RunModal(box);
}
}  // namespace

void MsgBox(const std::string& text) { showBox(QMessageBox::NoIcon, text); }

void MsgBox(const std::string& text, const std::string& detail) {
    showBox(QMessageBox::NoIcon, text, detail);
}

void ShowFailure(const std::string& text) { showBox(QMessageBox::Warning, text); }

void ShowFailureOrLog(const std::string& text) noexcept {
    try {
        ShowFailure(text);
    } catch (...) {
        qCritical("%s", text.c_str());
    }
}
