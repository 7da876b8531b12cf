#pragma once

#include <QProxyStyle>

namespace lesson {

// The window's style: Fusion, so the look is the same on every desktop, with
// the classic touches a teacher expects. A check box or an option button
// answers a click anywhere in its rectangle, not only on its indicator; a
// text box has the same two-pixel sunken border as the graph panel; and a
// disabled caption is engraved.
class LessonStyle : public QProxyStyle {
    Q_OBJECT
public:
    LessonStyle();

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole) const override;
};

} // namespace lesson
