/*
 * Paints just the sunken border and leaves the area inside it to a child surface, inset by the
 * border on each side.
 */
#include "desktop/graph_panel.h"

#include "lesson/window/layout.h"
#include "desktop/bevel.h"
#include "desktop/panel_surface.h"

#include <QPainter>

namespace lesson {

GraphPanel::GraphPanel(QWidget *parent) : QWidget(parent), surface_(new PanelSurface(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt erases nothing before paintEvent, so whatever is not painted keeps old pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const int border = LessonLayout::kPanelBorder;
    const QSize outer(LessonLayout::kPanelRect.w, LessonLayout::kPanelRect.h);
    setFixedSize(outer);
    surface_->setGeometry(border, border, outer.width() - 2 * border,
                          outer.height() - 2 * border);
    // A click on the surface then gives the focus to the panel.
    surface_->setFocusPolicy(Qt::NoFocus);
}

void GraphPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Bevel::sunken(painter, rect());
}

} // namespace lesson
