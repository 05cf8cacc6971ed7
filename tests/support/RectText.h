#pragma once

#include <string>

#include <QRect>

// "x,y wxh", for the messages of tests about where windows stand.
inline std::string RectText(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}
