#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QString>

class RectControl;

// A text as a screen reader should speak it: line breaks and runs of blanks
// read as one blank, none at either end.
QString SpokenText(const QString& text);

// Names each text field and pop-up after the label its window shows on the
// same row, nearest to its left, without the label's closing colon.
void NameFieldsByTheirLabels(
    const std::vector<std::pair<std::string, std::shared_ptr<RectControl>>>& controls);
