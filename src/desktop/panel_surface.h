#pragma once

#include "desktop/painted_scene.h"
#include "lesson/base/geometry.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QString>
#include <QWidget>

#include <optional>

namespace lesson {

class PanelDrawing;
struct DrawnSegment;
struct DrawnText;

// The inside of the graph panel: the persistent drawing (axis labels, traces,
// freehand strokes) and, in front of it, the panel's own line items (grid,
// guides). Its child widgets (the value boxes) lie in front of both.
// Coordinates are panel pixels.
class PanelSurface : public QWidget {
    Q_OBJECT
public:
    explicit PanelSurface(QWidget *parent = nullptr);

    // The persistent drawing. What it holds is the core's `drawing`, from
    // which a new screen or scale draws it all again, never stretched.
    void setDrawing(const PanelDrawing &drawing);
    void clear();
    void print(const DrawnText &text);
    // A segment at the panel's pen width; no colour is the foreground.
    void drawSegment(PointF from, PointF to, std::optional<Rgb> colour);
    void setPenWidth(int width) { penWidth_ = width; }
    int penWidth() const { return penWidth_; }
    const QImage &drawing() const { return drawing_; }

    // The panel shown scaled by `scale` (full screen): the drawing is kept at
    // the screen's pixels, re-made from what it holds.
    void setPresentationScale(qreal scale);

    // The panel's line items, by their layout names: the guides, the grid
    // template and the grid lines made from it.
    PaintedScene &lines() { return lines_; }
    const PaintedScene &lines() const { return lines_; }
    // A hidden copy of the grid template, behind every guide.
    PaintedScene::Item &addGridLine(const QString &name);

    // Ends a stroke in progress as a release would: the panel is about to
    // change windows, and a button held now may be let go elsewhere.
    void endStroke() { emit penReleased(); }

signals:
    // Any mouse button; a finger or a pen arrives as the mouse.
    // `straight`: Shift is held, for one straight line.
    void penPressed(QPointF position, bool straight);
    void penMoved(QPointF position);
    void penReleased();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ensureDrawingResolution();
    QRectF paint(const DrawnText &text);
    QRectF paint(const DrawnSegment &segment);
    QRectF paintSegment(PointF from, PointF to, int width, std::optional<Rgb> colour);

    const PanelDrawing *held_ = nullptr;
    QImage drawing_;
    qreal presentationScale_ = 1;
    int penWidth_ = 1;
    PaintedScene lines_;
    const PaintedScene::Item *firstGuide_ = nullptr; // the grid lies behind it
};

} // namespace lesson
