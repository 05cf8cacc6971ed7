/*
 * Chooses which window a dialog belongs to and where it goes. Callers take the owner from
 * DialogOwner, then once the dialog is shown and sized, they place it with CentredOver.
 */
#include "framework/ui/Placement.h"

#include <algorithm>

#include <QApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include "framework/ui/EventDispatch.h"

QWidget* DialogOwner() {
    if (QWidget* acting = EventDispatch::ActingWindow()) return acting;
    return QApplication::activeWindow();
}

// The box is centred on the owner's client area, then padded with the owner's frame margins. Its
// right and bottom edges are pulled onto the screen before its left and top, so a box too big for
// the screen keeps its top-left corner visible. For example, with the screen spanning 0 to 1919, a
// framed right edge of 2000 moves the box 81 pixels left.
QRect CentredOver(const QWidget& owner, const QSize& size) {
    const QWidget& window = *owner.window();
    QRect area(QPoint(), size);
    area.moveCenter(window.geometry().center());
    const QScreen* screen = window.screen();
    if (!screen) return area;
    const QRect windowFrame = window.frameGeometry(), windowArea = window.geometry();
    const QMargins frame(
        windowArea.left() - windowFrame.left(), windowArea.top() - windowFrame.top(),
        windowFrame.right() - windowArea.right(), windowFrame.bottom() - windowArea.bottom());
    QRect framed = area.marginsAdded(frame);
    const QRect available = screen->availableGeometry();
    framed.moveRight(std::min(framed.right(), available.right()));
    framed.moveBottom(std::min(framed.bottom(), available.bottom()));
    framed.moveLeft(std::max(framed.left(), available.left()));
    framed.moveTop(std::max(framed.top(), available.top()));
    return framed.marginsRemoved(frame);
}
