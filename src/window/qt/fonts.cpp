#include "window/qt/fonts.h"

#include "window/layout.h"

#include <QFontDatabase>
#include <QStringList>

#include <QtGlobal>

#include <iterator>

namespace lesson {

namespace {

// Preferred first. The first two are the same face under its Japanese and
// its Latin name; the rest are proportional gothics with similar metrics.
const char *const kFaceFallbacks[] = {
    "ＭＳ Ｐゴシック",
    "MS PGothic",
    "Monapo",
    "IPAPGothic",
    "Noto Sans CJK JP",
};

QString pickFace()
{
    const QStringList installed = QFontDatabase::families();
    for (const char *candidate : kFaceFallbacks) {
        const QString name = QString::fromUtf8(candidate);
        // families() lists real faces only, so an alias that fontconfig would
        // quietly resolve to another face is not mistaken for the face itself.
        for (const QString &family : installed) {
            if (family.compare(name, Qt::CaseInsensitive) == 0)
                return family;
        }
    }
    return QString::fromUtf8(kFaceFallbacks[std::size(kFaceFallbacks) - 1]);
}

} // namespace

QString LessonFonts::face()
{
    static const QString chosen = pickFace();
    return chosen;
}

QFont LessonFonts::defaultFont() { return font(LessonLayout::kDefaultPoints); }

int LessonFonts::pixelSize(double points)
{
    return qRound(points * 4.0 / 3.0);
}

QFont LessonFonts::font(double points, bool bold)
{
    QFont f(face());
    f.setPixelSize(pixelSize(points));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

} // namespace lesson
