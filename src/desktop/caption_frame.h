#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace lesson {

// A group frame: filled with its back colour, an etched border, and its
// caption at the top left in the caption colour and the frame's font.
class CaptionFrame : public QWidget {
    Q_OBJECT
public:
    CaptionFrame(const QString &caption, QColor back, QColor captionColour,
                 QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_;
    QColor back_;
    QColor captionColour_;
};

} // namespace lesson
