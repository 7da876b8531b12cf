#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

class QPlainTextEdit;

namespace lesson {

// The sharing sheet over the lesson: the problem's link as text to copy,
// its QR code large enough to scan from a tablet across the room off a
// projector, and saving and opening the problem as a file. Where no link
// can be made, it says why and offers the file.
class ShareSheet : public QDialog {
    Q_OBJECT
public:
    // `link` empty: no link, for the reason `whyNoLink`.
    ShareSheet(QWidget &over, const QString &link, const QString &whyNoLink);

    // The link's QR code, `side` pixels square or a little less, with its
    // quiet zone; a null image where the link is too long for one.
    static QImage qrCode(const QString &link, int side);

signals:
    void saveAsked();
    void openAsked();

private:
    QPlainTextEdit *linkBox_ = nullptr;
};

} // namespace lesson
