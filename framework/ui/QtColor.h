#pragma once

#include <QColor>

#include "framework/ui/Color.h"

// The toolkit's colour for a packed Color, alpha included (Color's alpha 0
// is opaque, QColor's 255). For the framework's sources only.
inline QColor ToQColor(Color color) {
    return QColor(static_cast<int>(color.Red()), static_cast<int>(color.Green()),
                  static_cast<int>(color.Blue()), 255 - static_cast<int>(color.Alpha()));
}

// The windows were designed in black on a light grey, and the colours they fix
// (black labels, blue links, the cell backgrounds of lists) read only on such
// a ground: their client areas keep it, whatever the desktop's colours.
inline QColor DesignWindowColor() { return {236, 236, 236}; }
inline QColor DesignTextColor() { return Qt::black; }
