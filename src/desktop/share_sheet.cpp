#include "desktop/share_sheet.h"

#include "desktop/fonts.h"
#include "lesson/window/problem_sharing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <qrcodegen/qrcodegen.hpp>

#include <stdexcept>

namespace lesson {

namespace {

// The white margin the code needs round it, in modules.
constexpr int kQuietModules = 4;
// The code's share of the sheet's height, and at most of its width: the
// rest holds the link and the buttons.
constexpr double kCodeShare = 0.92;
constexpr double kCodeWidthShare = 0.6;

QLabel *wrappedText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

QImage ShareSheet::qrCode(const QString &link, int side)
{
    using qrcodegen::QrCode;
    std::optional<QrCode> code;
    try {
        // The lowest correction that fits, raised while the size allows it.
        code = QrCode::encodeText(link.toUtf8().constData(), QrCode::Ecc::LOW);
    } catch (const std::length_error &) {
        return {};
    }
    const int modules = code->getSize() + 2 * kQuietModules;
    // Whole pixels a module, so that every module is as sharp as the next.
    const int pixels = std::max(1, side / modules);
    QImage image(modules * pixels, modules * pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->getSize(); ++y)
        for (int x = 0; x < code->getSize(); ++x)
            if (code->getModule(x, y))
                painter.fillRect((x + kQuietModules) * pixels, (y + kQuietModules) * pixels, pixels, pixels, Qt::black);
    return image;
}

ShareSheet::ShareSheet(QWidget &over, const QString &link, const QString &whyNoLink) : QDialog(&over)
{
    setObjectName(QStringLiteral("shareSheet"));
    setWindowTitle(QString::fromUtf8(sharing::kSheetTitle));
    setFont(LessonFonts::font(14, false));
    resize(over.size());
    // The code as large as the sheet lets it be, at the left; the link and
    // the buttons beside it.
    auto *layout = new QHBoxLayout(this);
    auto *side = new QVBoxLayout;
    if (!link.isEmpty()) {
        auto *code = new QLabel(this);
        code->setObjectName(QStringLiteral("qrCode"));
        code->setAlignment(Qt::AlignCenter);
        const int room = std::min(int(over.height() * kCodeShare), int(over.width() * kCodeWidthShare));
        const QImage image = qrCode(link, room);
        if (image.isNull())
            code->setText(QString::fromUtf8(sharing::kTooLongForCode));
        else
            code->setPixmap(QPixmap::fromImage(image));
        layout->addWidget(code);
        side->addWidget(wrappedText(QString::fromUtf8(sharing::kLinkCaption), this));
        linkBox_ = new QPlainTextEdit(link, this);
        linkBox_->setObjectName(QStringLiteral("link"));
        linkBox_->setReadOnly(true);
        linkBox_->selectAll();
        side->addWidget(linkBox_, 1);
    } else {
        auto *why = wrappedText(whyNoLink, this);
        why->setObjectName(QStringLiteral("noLink"));
        side->addWidget(why, 1);
    }
    const auto button = [this, side](const char *text, const char *name) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        side->addWidget(b);
        return b;
    };
    if (linkBox_)
        connect(button(sharing::kCopyLink, "copyLink"), &QPushButton::clicked, this,
                [this] { QGuiApplication::clipboard()->setText(linkBox_->toPlainText()); });
    connect(button(sharing::kSave, "save"), &QPushButton::clicked, this, &ShareSheet::saveAsked);
    connect(button(sharing::kOpen, "open"), &QPushButton::clicked, this, &ShareSheet::openAsked);
    connect(button(sharing::kClose, "close"), &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(side, 1);
}

} // namespace lesson
