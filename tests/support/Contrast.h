#pragma once

#include <algorithm>
#include <cmath>

#include <QColor>

// The contrast ratio of two colours as WCAG 2.1 defines it, from 1 (the same
// luminance) to 21 (black on white).
inline double ContrastRatio(QRgb a, QRgb b) {
    const auto luminance = [](QRgb pixel) {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
               0.0722 * linear(qBlue(pixel));
    };
    const auto [dark, light] = std::minmax({luminance(a), luminance(b)});
    return (light + 0.05) / (dark + 0.05);
}
