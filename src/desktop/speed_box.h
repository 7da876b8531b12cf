#pragma once

#include <QComboBox>

namespace lesson {

// The editable speed box (表示速度). Its list opens within the lesson's window:
// the box stands at the window's bottom edge, and full screen the window is
// all there is to open into.
class SpeedBox : public QComboBox {
    Q_OBJECT
public:
    explicit SpeedBox(QWidget *parent = nullptr) : QComboBox(parent) {}

    void showPopup() override;

protected:
    void changeEvent(QEvent *event) override;
};

} // namespace lesson
