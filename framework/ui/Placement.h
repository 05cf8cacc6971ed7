#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// The window a dialog shown now belongs to: the one whose handler shows it,
// also once the handler has returned and its failure is shown; else the
// active window. The active window alone is none until the window manager
// has made a new window active, and none again just after a dialog closes.
QWidget* DialogOwner();

// Where a window whose client area has `size` stands centred over `owner`'s
// window, kept on the owner's screen frame and all. A window's frame is not
// known before it is shown, so it is taken to be the owner's.
QRect CentredOver(const QWidget& owner, const QSize& size);
