/*
 * Gives each text field and pop-up menu a name for screen readers. Among the controls with the
 * same initial parent, it looks for the label to the field's left on the same row whose right edge
 * lies nearest the field. It then uses that label's text, with spacing evened out and a final
 * colon removed.
 */
#include "framework/ui/AccessibleNames.h"

#include <QRect>
#include <QWidget>

#include "framework/ui/Controls.h"

namespace {
// Each one's middle lies within the other's height.
bool onOneRow(const QRect& a, const QRect& b) {
    const auto within = [](int y, const QRect& r) { return y >= r.top() && y <= r.bottom(); };
    // Checked both ways, so a tall label beside a short field counts only if each one's centre
    // falls within the other's height.
    return within(a.center().y(), b) && within(b.center().y(), a);
}
}  // namespace

QString SpokenText(const QString& text) { return text.simplified(); }

void NameFieldsByTheirLabels(
    const std::vector<std::pair<std::string, std::shared_ptr<RectControl>>>& controls) {
    for (const auto& [fieldName, field] : controls) {
        if (!dynamic_cast<TextField*>(field.get()) && !dynamic_cast<PopupMenu*>(field.get())) {
            continue;
        }
        const QRect place = field->_WindowRect();
        const Label* nearest = nullptr;
        for (const auto& [labelName, control] : controls) {
            const auto* label = dynamic_cast<const Label*>(control.get());
            if (!label || label->InitialParent() != field->InitialParent()) continue;
            const QRect labelPlace = label->_WindowRect();
            if (labelPlace.right() >= place.left() || !onOneRow(labelPlace, place)) continue;
            // Labels reaching the field's left edge or past it were skipped above. Of the rest,
            // the one whose right edge lies furthest right is the nearest.
            if (!nearest || labelPlace.right() > nearest->_WindowRect().right()) nearest = label;
        }
        if (!nearest) continue;
        QString name = SpokenText(QString::fromStdString(nearest->Text()));
        if (name.endsWith(':')) name.chop(1);
        field->_SetAccessibleName(name.toStdString());
    }
}
