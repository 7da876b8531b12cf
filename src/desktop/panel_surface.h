#pragma once

#include "desktop/painted_scene.h"
#include "lesson/base/geometry.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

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
    // Clears `area` and holds what is drawn after to it, until endRepair.
    void beginRepair(RectF area);
    void endRepair();
    // The drawing as a picture, made now if the panel holds none yet.
    const QImage &drawing();

    // The panel shown scaled by `scale` (full screen): the drawing is kept at
    // the screen's pixels, re-made from what it holds, or taken at once from
    // a picture kept at that scale.
    void setPresentationScale(qreal scale);
    // Keeps a picture of the drawing at `scale` too, drawn as the drawing
    // grows, so that switching to that scale draws no ink. Made once the
    // drawing holds its first line: until then it would hold only what the
    // first screen prints, cheap to draw at the switch, and the memory
    // is not taken before the lesson needs it.
    void keepPictureAt(qreal scale);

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
    // The drawing at one device pixel ratio, with the painter open on it
    // while pieces come (one painter for many pieces: a repair of thousands
    // of segments opens it once).
    struct Picture {
        QImage image;
        std::unique_ptr<QPainter> painter;
    };
    // Until the drawing holds a line, in the window at its own scale, it is
    // a few printed texts: painted straight from what it holds, it needs no
    // picture, whose memory the first screen then does without.
    bool paintsWithoutPicture() const { return pictures_.empty(); }
    // The pictures held, at the panel's present screen and scale; none made.
    void fitPictures();
    void makePictures();
    void ensureDrawingResolution();
    void makeKeptPicture();
    Picture pictureAt(qreal ratio) const;
    QPainter &painterOn(Picture &picture) const;
    void endPainting();
    void paintHeld(QPainter &painter) const;
    QRectF textBounds(const DrawnText &text) const;
    QRectF paint(QPainter &painter, const DrawnText &text) const;
    QRectF paint(QPainter &painter, const DrawnSegment &segment) const;
    QRectF paintSegment(QPainter &painter, PointF from, PointF to, int width, std::optional<Rgb> colour) const;

    const PanelDrawing *held_ = nullptr;
    // The one shown first; after it at most one other, kept at the other
    // scale the panel switches to (full screen or the window). None while
    // the panel paints without a picture.
    std::vector<Picture> pictures_;
    std::optional<QRectF> repair_;
    std::optional<qreal> keptScale_; // the picture to keep once a line is drawn
    bool linesDrawn_ = false;
    qreal presentationScale_ = 1;
    int penWidth_ = 1;
    PaintedScene lines_;
    const PaintedScene::Item *firstGuide_ = nullptr; // the grid lies behind it
};

} // namespace lesson
