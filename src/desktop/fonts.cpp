#include "desktop/fonts.h"

#include "lesson/window/layout.h"
#include "lesson/window/look.h"

#include <QFontDatabase>
#include <QStringList>

#include <QtGlobal>

#include <cstdio>
#include <iterator>
#include <vector>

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

bool &faceFound()
{
    static bool found = false;
    return found;
}

// Whether a face of the list is installed (the one face() chose).
bool installedFace()
{
    LessonFonts::face();
    return faceFound();
}

// Whether a face of that very name is installed. The font database holds
// the faces' own names only, so an alias that fontconfig would quietly
// resolve to another face is not mistaken for the face itself; asking for
// one name lists no other family and loads no face.
bool installedByName(const QString &family) { return !QFontDatabase::styles(family).isEmpty(); }

QString pickFace()
{
    const QString found = LessonFonts::firstInstalled(installedByName);
    if (!found.isEmpty()) {
        faceFound() = true;
        return found;
    }
    // Every Japanese text would show as boxes, with nothing to say why.
    std::fprintf(stderr, "%s\n", LessonFonts::missingFaceAdvice());
    return QString::fromUtf8(kFaceFallbacks[std::size(kFaceFallbacks) - 1]);
}

} // namespace

QString LessonFonts::firstInstalled(const std::function<bool(const QString &)> &installed)
{
    for (const char *candidate : kFaceFallbacks) {
        const QString name = QString::fromUtf8(candidate);
        if (installed(name))
            return name;
    }
    return {};
}

const char *LessonFonts::missingFaceAdvice()
{
    return "linear-lesson: no Japanese font is installed (MS PGothic, Monapo, IPAPGothic or "
           "Noto Sans CJK JP), so the texts will show as boxes; install one of the Debian "
           "packages fonts-monapo, fonts-ipafont-gothic or fonts-noto-cjk";
}

QString LessonFonts::face()
{
    static const QString chosen = pickFace();
    return chosen;
}

QFont LessonFonts::defaultFont() { return font(look::kDefaultPoints); }

int LessonFonts::pixelSize(double points)
{
    return look::pixelSize(points);
}

QFont LessonFonts::font(double points, bool bold)
{
    // The window uses thirteen fonts; a flat list is the quickest lookup.
    struct Made {
        int pixels;
        bool bold;
        QFont font;
    };
    static std::vector<Made> made;
    const int pixels = pixelSize(points);
    for (const Made &m : made) {
        if (m.pixels == pixels && m.bold == bold)
            return m.font;
    }
    QFont f(face());
    f.setPixelSize(pixels);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Every face of the list holds every character the lesson shows, so no
    // text needs another face. Without merging, one engine serves all the
    // scripts of a text (digits, kana, kanji); with it, Qt loads the face
    // again for each script, because fontconfig does not list Latin among
    // Monapo's languages. With no face of the list, merging lets fontconfig
    // find what it can.
    f.setStyleStrategy(installedFace() ? QFont::NoFontMerging : QFont::PreferDefault);
    made.push_back({pixels, bold, f});
    return f;
}

} // namespace lesson
