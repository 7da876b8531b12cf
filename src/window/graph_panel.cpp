/*
 * Draws a sunken border two pixels wide and holds the drawing surface inside it. The constructor
 * fixes the outer size and insets the surface on each side, so paintEvent has only the border left
 * to paint.
 */
#include "window/graph_panel.h"

#include "window/layout.h"
#include "window/panel_surface.h"

#include <QPainter>

namespace lesson {

namespace {
// The sunken border: shadow on the top and left, light on the bottom and right.
const QColor kOuterShadow(0x80, 0x80, 0x80);
const QColor kInnerShadow(0x40, 0x40, 0x40);
const QColor kOuterLight(0xFF, 0xFF, 0xFF);
const QColor kInnerLight(0xD4, 0xD0, 0xC8);
} // namespace

GraphPanel::GraphPanel(QWidget *parent) : QWidget(parent), surface_(new PanelSurface(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so border and surface together must cover each pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const int border = LessonLayout::kPanelBorder;
    const QSize outer = LessonLayout::kPanelRect.size();
    setFixedSize(outer);
    // The panel's 681 by 505 pixels less 2 on each side leave 677 by 501 for the surface.
    surface_->setGeometry(border, border, outer.width() - 2 * border,
                          outer.height() - 2 * border);
    surface_->setFocusPolicy(Qt::NoFocus);
}

void GraphPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    // The dark lines stop one pixel early, so the light ones own the corners they share: with
    // right = 680 the outer top line ends at 679.
    auto ring = [&painter](int inset, int r, int b, QColor shadow, QColor light) {
        painter.setPen(shadow);
        painter.drawLine(inset, inset, r - inset - 1, inset);
        painter.drawLine(inset, inset, inset, b - inset - 1);
        painter.setPen(light);
        painter.drawLine(inset, b - inset, r - inset, b - inset);
        painter.drawLine(r - inset, inset, r - inset, b - inset);
    };
    ring(0, right, bottom, kOuterShadow, kOuterLight);
    ring(1, right, bottom, kInnerShadow, kInnerLight);
}

} // namespace lesson
