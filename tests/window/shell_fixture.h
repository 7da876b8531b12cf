#pragma once

// The real lesson on the real window, shown on the offscreen platform.

#include "window/qt/graph_panel.h"
#include "window/lesson.h"
#include "window/qt/lesson_window.h"
#include "window/qt/panel_surface.h"
#include "window/qt/qt_event_pump.h"
#include "window/qt/qt_lesson_view.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <functional>

namespace lesson::test {

// Panel pixel (0, 0) on the window.
inline constexpr QPoint kPanelOrigin{322, 90};

inline QString hex(QRgb rgb) { return QColor(rgb).name(QColor::HexRgb).toUpper(); }

// A pixel's colour without its alpha.
inline QRgb rgb(const QImage &image, QPoint at) { return image.pixel(at) & 0xFFFFFF; }

// Length of the run of `colour` through `from`, stepping by `step` both ways.
inline int runLength(const QImage &image, QPoint from, QPoint step, QRgb colour)
{
    auto same = [&](QPoint p) { return image.rect().contains(p) && rgb(image, p) == colour; };
    if (!same(from))
        return 0;
    int length = 1;
    for (QPoint p = from + step; same(p); p += step)
        ++length;
    for (QPoint p = from - step; same(p); p -= step)
        ++length;
    return length;
}

// Pixels of `area` that `match`.
inline int countPixels(const QImage &image, QRect area, const std::function<bool(QRgb)> &match)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += match(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// Text on the form's green or on a face: white ink, the grey ink of an
// engraved (disabled) caption, whole or blended with the green, and black.
inline bool whiteInk(QRgb p) { return qRed(p) > 0xC0 && qGreen(p) > 0xC0 && qBlue(p) > 0xC0; }
inline bool greyInk(QRgb p)
{
    return qRed(p) > 0x40 && qAbs(qRed(p) - qBlue(p)) < 8 && qAbs(qGreen(p) - 0x80) < 8;
}
inline bool blackInk(QRgb p) { return qGray(p) < 0x40; }

// 2 × 2 blocks, at even places, whose four pixels are not all alike: a
// picture drawn at one pixel per window pixel and then doubled has none.
inline int unevenBlocks(const QImage &image, QRect area)
{
    int count = 0;
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2)
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb p = rgb(image, {x, y});
            if (rgb(image, {x + 1, y}) != p || rgb(image, {x, y + 1}) != p
                || rgb(image, {x + 1, y + 1}) != p)
                ++count;
        }
    return count;
}

struct Shell {
    LessonWindow window;
    QtLessonView view{window};
    QtEventPump pump;
    Lesson lesson{view, pump};

    Shell()
    {
        window.attach(lesson);
        lesson.load();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the lesson window was not exposed");
    }

    template <class W = QWidget>
    W *find(const char *name) const
    {
        return window.findChild<W *>(QString::fromUtf8(name));
    }

    void click(const char *name)
    {
        QWidget *widget = find(name);
        QVERIFY2(widget, name);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // A speed of 0 runs a whole scenario inside its click without pumping.
    void setSpeed(const char *text) { find<QComboBox>("Combo1")->setEditText(QString::fromUtf8(text)); }

    QImage grab() { return window.grab().toImage(); }

    // Mouse events on the panel's inside, in panel pixels.
    void panelMouse(QEvent::Type type, QPointF at, Qt::MouseButton button,
                    Qt::MouseButtons held)
    {
        PanelSurface *surface = window.surface();
        QMouseEvent event(type, at, surface->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &event);
    }

    // Presses at the first point, moves through the others, releases at the last.
    void stroke(const QList<QPointF> &points, Qt::MouseButton button = Qt::LeftButton)
    {
        panelMouse(QEvent::MouseButtonPress, points.first(), button, button);
        for (qsizetype i = 1; i < points.size(); ++i)
            panelMouse(QEvent::MouseMove, points[i], Qt::NoButton, button);
        panelMouse(QEvent::MouseButtonRelease, points.last(), button, Qt::NoButton);
    }
};

} // namespace lesson::test
