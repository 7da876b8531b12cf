#pragma once

// The real lesson on the real window, shown on the offscreen platform.

#include "desktop/graph_panel.h"
#include "desktop/desktop_lesson.h"
#include "desktop/panel_surface.h"
#include "lesson/base/graph_scale.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>

namespace lesson::test {

// Panel pixel (0, 0) on the window.
inline constexpr QPoint kPanelOrigin{LessonLayout::kPanelRect.x + LessonLayout::kPanelBorder,
                                     LessonLayout::kPanelRect.y + LessonLayout::kPanelBorder};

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

// The lesson on its window, shown, with the probes and input of the tests.
struct Shell : DesktopLesson {
    explicit Shell(EventPump *customPump = nullptr) : DesktopLesson(customPump)
    {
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

    // A key press and release where the window hands keyboard input: to the
    // widget holding its focus, from which an unused key travels to the parents.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
    {
        QWidget *target = window.focusWidget() ? window.focusWidget() : &window;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(target, &release);
    }

    // The panel's persistent drawing alone, without the grid and guides in front.
    QRgb drawn(QPointF panelPoint) const { return rgb(window.surface()->drawing(), panelPoint.toPoint()); }
    // What the window shows at a panel pixel.
    QRgb shown(QPointF panelPoint) { return shown(grab(), panelPoint); }
    static QRgb shown(const QImage &grab, QPointF panelPoint)
    {
        return rgb(grab, kPanelOrigin + panelPoint.toPoint());
    }
};

// Runs `step` inside whatever wait pumps events: each call has a zero timer
// of its own, since a timer does not fire again while its own slot runs, and
// a posted call left pending when a wait starts inside another posted call is
// not delivered in that wait.
inline void later(QObject *context, std::function<void()> step)
{
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, context, [timer, step] {
        timer->deleteLater();
        step();
    });
    timer->start(0);
}

// Runs `step` once `ready` holds, checking again at every pass until then.
inline void when(QObject *context, std::function<bool()> ready, std::function<void()> step)
{
    later(context, [context, ready, step] {
        if (ready())
            step();
        else
            when(context, ready, step);
    });
}

// Runs `action` once, inside the wait that follows the next step showing
// `minute`: a step writes Text1 before it draws and never pumps, so a zero
// timer armed then fires in that step's wait.
inline void inWaitOf(Shell &shell, int minute, std::function<void()> action)
{
    auto *text1 = shell.find<QLineEdit>("Text1");
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(text1, &QLineEdit::textChanged, text1,
                                   [connection, text1, minute, action](const QString &text) {
                                       if (text != QStringLiteral(" %1").arg(minute))
                                           return;
                                       QObject::disconnect(*connection);
                                       QTimer::singleShot(0, text1, action);
                                   });
}

} // namespace lesson::test
