#pragma once

#include "desktop/painted_scene.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QString>
#include <QWidget>

#include <optional>
#include <variant>
#include <vector>

namespace lesson {

// The inside of the graph panel: the persistent drawing (axis labels, traces,
// freehand strokes) and, in front of it, the panel's own line items (grid,
// guides). Its child widgets (the value boxes) lie in front of both.
// Coordinates are panel pixels.
class PanelSurface : public QWidget {
    Q_OBJECT
public:
    explicit PanelSurface(QWidget *parent = nullptr);

    // The persistent drawing.
    void clear();
    void print(QPointF at, double points, const QString &text, bool centred);
    void drawSegment(QPointF from, QPointF to, std::optional<QColor> colour);
    void setPenWidth(int width) { penWidth_ = width; }
    int penWidth() const { return penWidth_; }
    const QImage &drawing() const { return drawing_; }

    // The panel shown scaled by `scale` (full screen): the drawing is kept at
    // the screen's pixels, re-made from what it holds.
    void setPresentationScale(qreal scale);
    qreal presentationScale() const { return presentationScale_; }

    // The panel's line items, by their layout names: the guides, the grid
    // template Line9(0) and the grid lines made from it.
    PaintedScene &lines() { return lines_; }
    const PaintedScene &lines() const { return lines_; }
    // A hidden copy of the grid template, behind every guide.
    PaintedScene::Item &addGridLine(const QString &name);

signals:
    // Any mouse button; a finger or a pen arrives as the mouse.
    void mouseDown(QPointF position);
    void mouseMove(QPointF position);
    void mouseUp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // What the drawing holds since it was last cleared, in panel pixels, so
    // that it can be drawn again at another resolution.
    struct Print {
        QPointF at;
        double points;
        QString text;
        bool centred;
    };
    struct Segment {
        QLineF line;
        int width;
        QColor colour;
    };
    using Drawn = std::variant<Print, Segment>;

    void ensureDrawingResolution();
    QRectF paint(const Print &print);
    QRectF paint(const Segment &segment);

    QImage drawing_;
    std::vector<Drawn> drawn_;
    qreal presentationScale_ = 1;
    int penWidth_ = 1;
    PaintedScene lines_;
    const PaintedScene::Item *firstGuide_ = nullptr; // the grid lies behind it
};

} // namespace lesson
