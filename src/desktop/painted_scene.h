#pragma once

#include "lesson/window/layout.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <list>

class QPainter;
class QRegion;
class QWidget;

namespace lesson {

// Labels, shapes and lines that a widget paints itself, kept as a retained
// scene, back to front. Changing an item repaints only where it was and
// where it is now; painting draws only the items that reach the dirty region.
class PaintedScene {
public:
    struct Item {
        QString name;
        ItemKind kind = ItemKind::line;
        QRectF rect;   // labels and shapes
        QLineF line;   // lines
        QString text;  // labels
        QFont font;
        QColor back;   // label back, shape fill
        QColor fore;   // label text, shape border, line colour
        int penWidth = 1;
        bool dashed = false;
        bool centred = false;
        bool visible = true;
        bool enabled = true; // a disabled label's text is engraved grey
    };

    // `host` is the widget whose pixels the scene's coordinates are.
    explicit PaintedScene(QWidget &host) : host_(host) {}

    // Adds in front of every item, or behind `inFrontOf`. References to
    // items stay valid for the scene's lifetime.
    Item &add(Item item, const Item *inFrontOf = nullptr);
    Item *find(QStringView name);
    const Item *find(QStringView name) const;

    // Applies `change` to `item`, repainting where it was and where it is.
    template <class Change>
    void change(Item &item, Change &&change)
    {
        const QRect before = item.visible ? bounds(item) : QRect();
        change(item);
        repaint(before, item);
    }

    // What an item covers on the host, with room for wide pens and the
    // rasteriser's rounding.
    static QRect bounds(const Item &item);

    void paint(QPainter &painter, const QRegion &dirty) const;

private:
    void repaint(QRect before, const Item &item);
    static void paintItem(QPainter &painter, const Item &item);

    QWidget &host_;
    std::list<Item> items_; // back to front
};

} // namespace lesson
