#pragma once

#include <QWidget>

namespace lesson {

// What the teacher can put in front of the lesson until any key: a black
// screen, or the sheet of the window's keys. The lesson goes on behind it.
// It fills the window that shows the lesson, full screen or not.
class ScreenCover : public QWidget {
    Q_OBJECT
public:
    enum class Kind { black, keySheet };

    explicit ScreenCover(QWidget *parent = nullptr);

    void cover(QWidget &shown, Kind kind);
    // Moves to `shown`, the window that shows the lesson now, if covering.
    void follow(QWidget &shown);
    void uncover();
    bool covering() const { return isVisible(); }
    Kind kind() const { return kind_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintKeySheet(QPainter &painter);

    Kind kind_ = Kind::black;
};

} // namespace lesson
