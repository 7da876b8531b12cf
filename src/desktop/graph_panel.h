#pragma once

#include <QWidget>

namespace lesson {

class PanelSurface;

// The graph panel: a sunken border two pixels wide around the drawing
// surface. Panel pixel (0, 0) is the surface's top left, the first pixel
// inside the border.
class GraphPanel : public QWidget {
    Q_OBJECT
public:
    explicit GraphPanel(QWidget *parent = nullptr);

    PanelSurface *surface() const { return surface_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PanelSurface *surface_;
};

} // namespace lesson
