#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where a window whose client area has `size` stands centred over `owner`'s
// window, kept on the owner's screen frame and all. A window's frame is not
// known before it is shown, so it is taken to be the owner's.
QRect CentredOver(const QWidget& owner, const QSize& size);
