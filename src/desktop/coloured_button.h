#pragma once

#include <QColor>
#include <QPushButton>

namespace lesson {

// A push button that shows its own back colour: the face flat in exactly
// that colour inside a classic raised border, sunken while pressed, with a
// dotted focus mark inside the face. Disabled, the face is muted towards
// grey and the caption engraved, so "次" reads as disabled at a glance.
class ColouredButton : public QPushButton {
    Q_OBJECT
public:
    ColouredButton(const QString &text, QColor face, QColor ink, QWidget *parent = nullptr);

    QColor face() const { return face_; }
    // The face while disabled: the colour mixed well towards a mid grey.
    static QColor mutedFace(QColor face);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor face_;
    QColor ink_;
};

} // namespace lesson
