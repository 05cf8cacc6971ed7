/*
 * Wraps Qt widgets as the program's labels, text fields, check boxes, pop-up menus, push buttons
 * and group boxes, each handing its widget to RectControl and keeping a typed pointer to it.
 * Layout properties arrive through _SetProperty, which applies the names a control knows and
 * passes the rest to RectControl. Toolkit signals and the label's mouse and key events reach the
 * program's handlers through EventDispatch::RaiseEvent, and only when a handler is set. Label and
 * PopupMenu install an accessibility factory, so assistive technologies see a label as text or a
 * link and a pop-up as a combo box whose list is its child.
 */
#include "framework/ui/Controls.h"

#include <utility>

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "framework/runtime/Exceptions.h"
#include "framework/ui/AccessibleNames.h"
#include "framework/ui/EventDispatch.h"
#include "framework/ui/QtColor.h"

namespace {
QString qText(const LayoutProperty& property) {
    return QString::fromStdString(PropertyValue<std::string>(property));
}

QColor qColor(const LayoutProperty& property) { return ToQColor(PropertyValue<Color>(property)); }

// The palette is copied, changed and set back, since palette() gives only a read-only view of the
// widget's colours.
void setPaletteColor(QWidget& widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

// A label's text: 0 left, 1 centred, 2 right.
Qt::Alignment labelAlignment(Integer value) {
    // Anything but 1 or 2 falls to left, so a negative or an unknown value such as 5 gives
    // AlignLeft.
    switch (value) {
        case 1:
            return Qt::AlignHCenter;
        case 2:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

// A field's text: 0 is the platform's default, which is left here; then
// left, centre, right.
Qt::Alignment horizontalAlignment(Integer value) {
    // Numbered one higher than labelAlignment: 0, 1 and any unknown value give left, 2 centre and
    // 3 right.
    switch (value) {
        case 2:
            return Qt::AlignHCenter;
        case 3:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

// Raises the label's mouse events; a link also takes the keys that click it
// and shows when it has the focus.
class LabelWidget : public QLabel {
  public:
    explicit LabelWidget(Label& label) : label_(label) {}

    const Label& owner() const { return label_; }

    // A click in the label's middle, as Return or an assistive technology
    // makes it.
    void click() {
        // MouseUp follows only when MouseDown answered True, as it does for a real press.
        const QPoint middle = rect().center();
        if (raiseMouseDown(middle)) raiseMouseUp(middle);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The short-circuit keeps MouseDown from being raised for other buttons; pressed_ stays
        // true only for a left press the handler answered.
        pressed_ = event->button() == Qt::LeftButton && raiseMouseDown(event->position().toPoint());
        // Accepting the press is what brings its release here, even outside.
        if (pressed_) {
            event->accept();
        } else {
            QLabel::mousePressEvent(event);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release with no answered left press before it is left to QLabel.
        if (!pressed_ || event->button() != Qt::LeftButton) {
            QLabel::mouseReleaseEvent(event);
            return;
        }
        // Cleared before MouseUp is raised, so a later release with no press of its own goes to
        // QLabel.
        pressed_ = false;
        event->accept();
        raiseMouseUp(event->position().toPoint());
    }
    void keyPressEvent(QKeyEvent* event) override {
        // The keypad flag is masked off, so keypad Enter counts as plain, while Shift+Space does
        // not.
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const int key = event->key();
        if (label_._IsLink() && plain &&
            (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            event->accept();
            click();
            return;
        }
        QLabel::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        // Drawn after QLabel's own painting, so the focus frame sits on top of the text.
        if (!hasFocus()) return;
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }

  private:
    bool raiseMouseDown(QPoint at) {
        // Stays false when no handler is set, and also when the handler throws, because the
        // assignment never runs; a failing MouseDown therefore gets no MouseUp.
        bool answered = false;
        if (label_.MouseDown) {
            EventDispatch::RaiseEvent(this,
                                      [&] { answered = label_.MouseDown(label_, at.x(), at.y()); });
        }
        return answered;
    }
    void raiseMouseUp(QPoint at) {
        if (label_.MouseUp)
            EventDispatch::RaiseEvent(this, [&] { label_.MouseUp(label_, at.x(), at.y()); });
    }

    // The Label that created this widget with *this; it outlives its widget's use here.
    Label& label_;
    bool pressed_ = false;
};

// A label is spoken as its text on one line; a link is announced as one, and
// pressing it clicks it.
class LabelInterface : public QAccessibleWidget {
  public:
    explicit LabelInterface(LabelWidget& widget)
        : QAccessibleWidget(&widget, QAccessible::StaticText), label_(widget.owner()) {}

    // Asked each time: the label becomes a link only once its handlers exist.
    QAccessible::Role role() const override {
        return label_._IsLink() ? QAccessible::Link : QAccessible::StaticText;
    }
    QString text(QAccessible::Text kind) const override {
        // A name set on the widget wins; otherwise the label's text is passed through SpokenText.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return SpokenText(QString::fromStdString(label_.Text()));
        }
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // Prepended so that pressing comes first among the actions offered.
        if (label_._IsLink()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& action) override {
        // _IsLink is checked again because the handlers may have changed since the names were
        // listed.
        if (action == pressAction() && label_._IsLink()) {
            // controlInterface builds a LabelInterface only for a LabelWidget, so this cast holds.
            static_cast<LabelWidget*>(widget())->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

  private:
    const Label& label_;
};

// The pop-up's own combo box, told apart from those of Qt's dialogs.
class PopupMenuWidget : public QComboBox {};

// A pop-up is named by the label beside it, not by the item it shows, which
// is its value; its list is its one child, and pressing it opens or closes
// the list.
class PopupMenuInterface : public QAccessibleWidget {
  public:
    explicit PopupMenuInterface(PopupMenuWidget& combo)
        : QAccessibleWidget(&combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        // The value is the item shown; the name and the other texts come from the base class.
        return kind == QAccessible::Value ? combo().currentText() : QAccessibleWidget::text(kind);
    }
    // The list view is the one child whether it is open or closed.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo().view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Any interface other than the list's view gets -1.
        return child && child->object() == combo().view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != pressAction() && action != showMenuAction()) {
            QAccessibleWidget::doAction(action);
        } else if (combo().view()->isVisible()) {
            combo().hidePopup();
        } else {
            combo().showPopup();
        }
    }

  private:
    // Only built for a PopupMenuWidget, which is a QComboBox.
    QComboBox& combo() const { return *static_cast<QComboBox*>(widget()); }
};

// Tried for each object the toolkit asks about; a widget of neither kind gets nullptr here.
QAccessibleInterface* controlInterface(const QString&, QObject* object) {
    if (auto* popup = dynamic_cast<PopupMenuWidget*>(object)) return new PopupMenuInterface(*popup);
    if (auto* label = dynamic_cast<LabelWidget*>(object)) return new LabelInterface(*label);
    return nullptr;
}

// Formatting masks of the original platform have no toolkit equivalent.
void requireEmpty(const LayoutProperty& property, std::string_view className) {
    // An empty mask or format is accepted; any other text throws, for example "TextField does not
    // support a Mask".
    if (!PropertyValue<std::string>(property).empty()) {
        throw UnsupportedFormatException(std::string(className) + " does not support a " +
                                         property.name);
    }
}
}  // namespace

Label::Label()
    : RectControl(new LabelWidget(*this), "Label"), label_(static_cast<QLabel*>(Handle())) {
    // Installed from both Label and PopupMenu, so either control alone brings its interfaces.
    QAccessible::installFactory(controlInterface);
    // Plain text keeps markup characters in a label's text from being read as rich text.
    label_->setTextFormat(Qt::PlainText);
}

void Label::_RaiseOpen() {
    // Checked at open, once the program has set its handlers, so a link becomes reachable by Tab
    // only from then on.
    if (_IsLink()) label_->setFocusPolicy(Qt::StrongFocus);
    if (Open) EventDispatch::RaiseEvent(label_, [this] { Open(*this); });
}

std::string Label::Text() const { return label_->text().toStdString(); }
void Label::setText(const std::string& value) { label_->setText(QString::fromStdString(value)); }

void Label::_SetProperty(const LayoutProperty& property) {
    const std::string& name = property.name;
    if (name == "Text") {
        label_->setText(qText(property));
    } else if (name == "TextAlign") {
        // Vertical centring is always added, for example 1 gives AlignHCenter | AlignVCenter.
        label_->setAlignment(labelAlignment(PropertyValue<Integer>(property)) | Qt::AlignVCenter);
    } else if (name == "TextColor") {
        setPaletteColor(*label_, QPalette::WindowText, qColor(property));
    } else if (name == "Multiline") {
        label_->setWordWrap(PropertyValue<Boolean>(property));
    } else if (name == "Selectable") {
        // True lets the mouse select the text; false allows no interaction with it.
        label_->setTextInteractionFlags(PropertyValue<Boolean>(property) ? Qt::TextSelectableByMouse
                                                                         : Qt::NoTextInteraction);
    } else {
        RectControl::_SetProperty(property);
    }
}

TextField::TextField()
    : RectControl(new QLineEdit, "TextField"), field_(static_cast<QLineEdit*>(Handle())) {
    // textChanged fires for setText as well as typing, which is why setting Text raises
    // TextChange.
    QObject::connect(field_, &QLineEdit::textChanged, field_, [this] {
        if (TextChange) EventDispatch::RaiseEvent(field_, [this] { TextChange(*this); });
    });
}

std::string TextField::Text() const { return field_->text().toStdString(); }
void TextField::setText(const std::string& value) {
    field_->setText(QString::fromStdString(value));
}

void TextField::_SetProperty(const LayoutProperty& property) {
    const std::string& name = property.name;
    auto boolean = [&] { return PropertyValue<Boolean>(property); };
    if (name == "Text") {
        field_->setText(qText(property));
    } else if (name == "Alignment") {
        field_->setAlignment(horizontalAlignment(PropertyValue<Integer>(property)));
    } else if (name == "LimitText") {
        const Integer limit = PropertyValue<Integer>(property);
        // Zero or a negative limit gives 32767, so LimitText 0 means 32767 characters while 10
        // stops at 10.
        field_->setMaxLength(limit > 0 ? static_cast<int>(limit) : 32767);
    } else if (name == "ReadOnly") {
        field_->setReadOnly(boolean());
    } else if (name == "Password") {
        field_->setEchoMode(boolean() ? QLineEdit::Password : QLineEdit::Normal);
    } else if (name == "AcceptTabs" || name == "AutomaticallyCheckSpelling") {
        boolean();  // a one-line field takes no tabs, and spelling is not checked here
    } else if (name == "Mask" || name == "Format") {
        requireEmpty(property, _ClassName());
    } else if (name == "CueText") {
        field_->setPlaceholderText(qText(property));
    } else if (name == "Border") {
        field_->setFrame(boolean());
    } else if (name == "BackColor") {
        setPaletteColor(*field_, QPalette::Base, qColor(property));
    } else if (name == "TextColor") {
        setPaletteColor(*field_, QPalette::Text, qColor(property));
    } else {
        RectControl::_SetProperty(property);
    }
}

CheckBox::CheckBox()
    : RectControl(new QCheckBox, "CheckBox"), box_(static_cast<QCheckBox*>(Handle())) {
    // stateChanged fires for setValue and setState too, and for every state, including
    // indeterminate.
    QObject::connect(box_, &QCheckBox::stateChanged, box_, [this] {
        if (Action) EventDispatch::RaiseEvent(box_, [this] { Action(*this); });
    });
}

// Only a full check counts as True, so the indeterminate state reads as False.
Boolean CheckBox::Value() const { return box_->checkState() == Qt::Checked; }
void CheckBox::setValue(Boolean value) { box_->setCheckState(value ? Qt::Checked : Qt::Unchecked); }

Integer CheckBox::State() const {
    switch (box_->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

void CheckBox::setState(Integer value) {
    if (value < 0 || value > 2)
        throw OutOfBoundsException("check box state " + std::to_string(value));
    // Tristate is switched on only for state 2 and never switched off, so clicks cycle through
    // three states from then on.
    if (value == 2) box_->setTristate(true);
    box_->setCheckState(value == 1   ? Qt::Checked
                        : value == 2 ? Qt::PartiallyChecked
                                     : Qt::Unchecked);
}

std::string CheckBox::Caption() const { return box_->text().toStdString(); }

void CheckBox::_SetProperty(const LayoutProperty& property) {
    const std::string& name = property.name;
    if (name == "Caption") {
        box_->setText(qText(property));
    } else if (name == "Value") {
        setValue(PropertyValue<Boolean>(property));
    } else if (name == "State") {
        setState(PropertyValue<Integer>(property));
    } else {
        RectControl::_SetProperty(property);
    }
}

PopupMenu::PopupMenu()
    : RectControl(new PopupMenuWidget, "PopupMenu"), combo_(static_cast<QComboBox*>(Handle())) {
    QAccessible::installFactory(controlInterface);
    // Fires whenever the current index moves, including when the list is cleared or first filled.
    QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this] {
        if (Change) EventDispatch::RaiseEvent(combo_, [this] { Change(*this); });
    });
}

Integer PopupMenu::ListIndex() const { return combo_->currentIndex(); }

void PopupMenu::setListIndex(Integer index) {
    // -1 selects nothing, so with 3 items the range is -1 to 2.
    if (index < -1 || index >= ListCount()) {
        throw OutOfBoundsException("pop-up menu index " + std::to_string(index));
    }
    combo_->setCurrentIndex(static_cast<int>(index));
}

Integer PopupMenu::ListCount() const { return combo_->count(); }

std::string PopupMenu::List(Integer index) const {
    if (index < 0 || index >= ListCount()) {
        throw OutOfBoundsException("pop-up menu index " + std::to_string(index));
    }
    return combo_->itemText(static_cast<int>(index)).toStdString();
}

void PopupMenu::AddRow(const std::string& text) { combo_->addItem(QString::fromStdString(text)); }

void PopupMenu::_SetProperty(const LayoutProperty& property) {
    const std::string& name = property.name;
    if (name == "InitialValue") {
        // Items are separated by carriage returns.
        combo_->clear();
        const QString items = qText(property);
        // An empty text gives no items rather than one empty item; "a\rb" gives two, and only '\r'
        // splits.
        if (!items.isEmpty()) combo_->addItems(items.split(QChar('\r')));
        // Cleared before it is applied, so an index still out of range throws and is not kept
        // pending.
        if (pendingListIndex_) setListIndex(*std::exchange(pendingListIndex_, std::nullopt));
    } else if (name == "ListIndex") {
        const Integer index = PropertyValue<Integer>(property);
        // Example: ListIndex 2 arriving while the list is empty is stored and applied when
        // InitialValue fills it; an index below -1 reaches setListIndex and throws.
        if (index < ListCount()) {
            setListIndex(index);
        } else {
            pendingListIndex_ = index;
        }
    } else {
        RectControl::_SetProperty(property);
    }
}

PushButton::PushButton()
    : RectControl(new QPushButton, "PushButton"), button_(static_cast<QPushButton*>(Handle())) {
    // Fires for _Press as well, since button_->click() emits clicked.
    QObject::connect(button_, &QPushButton::clicked, button_, [this] {
        if (Action) EventDispatch::RaiseEvent(button_, [this] { Action(*this); });
    });
}

Boolean PushButton::Default() const { return button_->isDefault(); }

Boolean PushButton::_Press() {
    // The caller learns from False that a disabled or hidden button was not pressed.
    if (!button_->isEnabled() || !button_->isVisible()) return false;
    button_->click();
    return true;
}

Boolean PushButton::_PressForKey(int key) {
    const bool confirm = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Return and Enter ask Default; Escape asks Cancel; any other key answers false.
    const bool answers = confirm ? Default() : key == Qt::Key_Escape && Cancel();
    return answers && _Press();
}

void PushButton::_SetProperty(const LayoutProperty& property) {
    const std::string& name = property.name;
    if (name == "Caption") {
        button_->setText(qText(property));
    } else if (name == "Default") {
        button_->setDefault(PropertyValue<Boolean>(property));
    } else if (name == "Cancel") {
        // Held only here; the widget itself has no cancel flag, and _PressForKey reads it through
        // Cancel().
        cancel_ = PropertyValue<Boolean>(property);
    } else if (name == "ButtonStyle") {
        // Read and then dropped.
        PropertyValue<Integer>(property);  // the platform's push button
    } else {
        RectControl::_SetProperty(property);
    }
}

GroupBox::GroupBox()
    : RectControl(new QGroupBox, "GroupBox"), group_(static_cast<QGroupBox*>(Handle())) {}

void GroupBox::_SetProperty(const LayoutProperty& property) {
    if (property.name == "Caption") {
        // The caption becomes the frame's title.
        group_->setTitle(qText(property));
    } else {
        RectControl::_SetProperty(property);
    }
}
