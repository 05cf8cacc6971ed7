/*
 * Backs a Canvas control with a QWidget. On each paint, the widget draws the backdrop picture
 * first, then passes the Paint handler a Graphics covering the widget's size, through
 * EventDispatch. setBackdrop asks for a repaint so that the new picture shows. Properties the
 * widget has no use for are read and their values ignored; any other property goes to RectControl.
 */
#include "framework/ui/Canvas.h"

#include <utility>

#include <QAccessibleWidget>
#include <QPainter>
#include <QWidget>

#include "framework/ui/EventDispatch.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"

namespace {
class CanvasWidget : public QWidget {
  public:
    explicit CanvasWidget(Canvas& canvas) : canvas_(canvas) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (const auto backdrop = canvas_.Backdrop()) {
            // Drawn at the top-left at its own size, beneath whatever Paint draws.
            painter.drawImage(0, 0, backdrop->_ImageToDraw());
        }
        Graphics g(painter, width(), height());
        canvas_._RaisePaint(g);
    }

  private:
    Canvas& canvas_;
};

// What a canvas shows is announced as a picture.
QAccessibleInterface* canvasInterface(const QString&, QObject* object) {
    auto* canvas = dynamic_cast<CanvasWidget*>(object);
    return canvas ? new QAccessibleWidget(canvas, QAccessible::Graphic) : nullptr;
}
}  // namespace

Canvas::Canvas() : RectControl(new CanvasWidget(*this), "Canvas") {
    // Installed again by every Canvas. The factory answers only for canvas widgets and returns
    // nullptr for any other object.
    QAccessible::installFactory(canvasInterface);
}

void Canvas::setBackdrop(std::shared_ptr<Picture> picture) {
    backdrop_ = std::move(picture);
    Handle()->update();
}

void Canvas::_RaisePaint(Graphics& g) {
    // With no handler set, only the backdrop is painted.
    if (Paint) EventDispatch::RaisePaintEvent(Handle(), [&] { Paint(*this, g); });
}

void Canvas::_SetProperty(const LayoutProperty& property) {
    const std::string& name = property.name;
    if (name == "AcceptFocus") {
        Handle()->setFocusPolicy(PropertyValue<Boolean>(property) ? Qt::StrongFocus : Qt::NoFocus);
    } else if (name == "DoubleBuffer" || name == "EraseBackground") {
        PropertyValue<Boolean>(property);  // Qt always paints through a back buffer
    } else if (name == "AcceptTabs") {
        PropertyValue<Boolean>(property);  // a canvas takes no typing
    } else {
        RectControl::_SetProperty(property);
    }
}
