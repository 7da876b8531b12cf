#include "window/qt/graph_panel.h"

#include "window/layout.h"
#include "window/qt/panel_surface.h"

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
    setAttribute(Qt::WA_OpaquePaintEvent);
    const int border = LessonLayout::kPanelBorder;
    const QSize outer(LessonLayout::kPanelRect.w, LessonLayout::kPanelRect.h);
    setFixedSize(outer);
    surface_->setGeometry(border, border, outer.width() - 2 * border,
                          outer.height() - 2 * border);
    surface_->setFocusPolicy(Qt::NoFocus);
}

void GraphPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Whole-pixel rectangles rather than one-pixel lines: a cosmetic line
    // lands half a pixel off at a projector's fractional scale and leaves a
    // row of device pixels unpainted.
    auto ring = [&painter, this](int inset, QColor shadow, QColor light) {
        const int w = width() - 2 * inset;
        const int h = height() - 2 * inset;
        painter.fillRect(inset, inset, w - 1, 1, shadow);           // top
        painter.fillRect(inset, inset, 1, h - 1, shadow);           // left
        painter.fillRect(inset, inset + h - 1, w, 1, light);        // bottom
        painter.fillRect(inset + w - 1, inset, 1, h, light);        // right
    };
    ring(0, kOuterShadow, kOuterLight);
    ring(1, kInnerShadow, kInnerLight);
}

} // namespace lesson
