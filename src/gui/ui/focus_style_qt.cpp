/*
 * Installs an application-wide proxy style that paints black focus marks over what the base style
 * draws: dotted rectangles for focus-rect primitives and focused push buttons, and solid two-pixel
 * frames around focused line edits and item views. useVisibleFocus is the only entry point and
 * installs the style at most once.
 */
#include "gui/ui/focus_style_qt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace zqf {
namespace {

// Each override lets the base style paint first, except for the focus rectangle, which it replaces
// outright.
class VisibleFocusStyle : public QProxyStyle {
   public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            // Drawn by buttons, options, check boxes and list items whenever they have the
            // focus, not only after a key press.
            drawFocusRect(painter, option->rect, Qt::DotLine, 1);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // The base frame is painted first so the solid two-pixel mark lies on top of it.
        if (element == PE_FrameLineEdit && (option->state & State_HasFocus))
            drawFocusRect(painter, option->rect, Qt::SolidLine, 2);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        // The platform style draws no focus rectangle on buttons; the classic one sits inside.
        if (element == CE_PushButton && (option->state & State_HasFocus))
            drawFocusRect(painter, option->rect.adjusted(4, 4, -4, -4), Qt::DotLine, 1);
        // Only item views get the frame here; other shaped frames with the focus are left as the
        // base style draws them.
        if (element == CE_ShapedFrame && (option->state & State_HasFocus) &&
            qobject_cast<const QAbstractItemView*>(widget))
            drawFocusRect(painter, option->rect, Qt::SolidLine, 2);
    }

   private:
    static void drawFocusRect(QPainter* painter, const QRect& rect, Qt::PenStyle style, int width) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Qt::black, width, style));
        // The inset keeps a wide pen inside the rectangle: width 2 gives inset 1, so the rectangle
        // shrinks by 1 on the left and top and by 2 on the right and bottom; width 1 still loses
        // one pixel on the right and bottom, because a QRect's right and bottom edges are
        // inclusive.
        const int inset = width / 2;
        painter->drawRect(rect.adjusted(inset, inset, -inset - 1, -inset - 1));
        painter->restore();
    }
};

}  // namespace

void useVisibleFocus() {
    // The type check makes repeated calls install nothing new; QApplication takes ownership of the
    // new style.
    if (!dynamic_cast<VisibleFocusStyle*>(QApplication::style()))
        QApplication::setStyle(new VisibleFocusStyle);
}

}  // namespace zqf
