#pragma once

#include "window/lesson.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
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
    void print(QPointF topLeft, double points, const QString &text);
    void drawSegment(QPointF from, QPointF to, std::optional<QColor> colour);
    void setPenWidth(int width) { penWidth_ = width; }
    int penWidth() const { return penWidth_; }
    const QImage &drawing() const { return drawing_; }

    // Named line items of the layout (guides and the grid template).
    void setLineEnds(const QString &name, QLineF ends);
    void setLineVisible(const QString &name, bool visible);

    // The grid: element 0 is the template; addGridLine makes a hidden copy of it.
    void addGridLine(int index);
    void setGridLineEnds(int index, QLineF ends);
    void setGridLineWidth(int index, int width);
    void setGridLineVisible(int index, bool visible);

signals:
    void mouseDown(lesson::MouseButton button, int shift, QPointF position);
    void mouseMove(lesson::MouseButton button, int shift, QPointF position);
    void mouseUp(lesson::MouseButton button, int shift, QPointF position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct LineItem {
        QString name;
        QLineF ends;
        QColor colour;
        int width = 1;
        bool visible = true;
    };

    LineItem *namedLine(const QString &name);
    LineItem *gridLine(int index);
    // Applies `change` to a line, repainting where it was and where it is.
    void changeLine(LineItem *line, const std::function<void(LineItem &)> &change);
    void ensureDrawingResolution();

    QImage drawing_;
    int penWidth_ = 1;
    std::vector<LineItem> lines_;      // back to front
    std::map<int, LineItem> grid_;     // Line9(1) ... Line9(14), behind the guides
};

} // namespace lesson
