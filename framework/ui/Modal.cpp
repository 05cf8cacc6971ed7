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
}

int RunModal(QDialog& dialog) {
    int result = QDialog::Rejected;
    RunModal(dialog.parentWidget(), [&] { result = dialog.exec(); });
    return result;
}
