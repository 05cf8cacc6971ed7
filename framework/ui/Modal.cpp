#include "framework/ui/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

void RunModal(QWidget* front, const std::function<void()>& run) {
    const QPointer<QWidget> window = front ? front->window() : nullptr;
    run();
    if (!window || !window->isVisible()) return;
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
    const QWidget* active = QApplication::activeWindow();
    if (active && active != window && active->isVisible()) return;
    window->activateWindow();
    // Where the keyboard went to `window` while the loop still blocked it, the
    // window system tells of no change and Qt, its window with the keyboard
    // gone with the loop, would go on with none: no shortcut would work.
    if (!QGuiApplication::focusWindow()) QApplication::setActiveWindow(window);
}

int RunModal(QDialog& dialog) {
    int result = QDialog::Rejected;
    RunModal(dialog.parentWidget(), [&] { result = dialog.exec(); });
    return result;
}
