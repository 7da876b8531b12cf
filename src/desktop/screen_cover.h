#pragma once

#include <QWidget>

namespace lesson {

// What the teacher can put in front of the lesson until any key: a black
// screen, the sheet of the window's keys, or a sheet of text (the
// problem's, or why a problem could not be opened). The lesson goes on behind it.
// It fills the window that shows the lesson, full screen or not.
class ScreenCover : public QWidget {
    Q_OBJECT
public:
    enum class Kind { black, keySheet, text };

    explicit ScreenCover(QWidget *parent = nullptr);

    void cover(QWidget &shown, Kind kind);
    // The sheet of text: its title and its body, as the core lays them.
    void coverWithText(QWidget &shown, const QString &title, const QString &body);
    // Moves to `shown`, the window that shows the lesson now, if covering.
    void follow(QWidget &shown);
    void uncover();
    bool covering() const { return isVisible(); }
    Kind kind() const { return kind_; }
    // The sheet of text's body, as it is shown.
    const QString &body() const { return body_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void paintKeySheet(QPainter &painter);
    void paintTextSheet(QPainter &painter);

    Kind kind_ = Kind::black;
    QString title_, body_;
};

} // namespace lesson
