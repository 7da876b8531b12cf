#pragma once

#include <QLabel>

namespace lesson {

// The sentences for the class, as a screen reader hears them: a label whose
// text is the newest sentence, drawn nowhere. Each new text is announced
// by its name changing, over the platform's accessibility bus.
class SpokenLabel final : public QLabel {
public:
    explicit SpokenLabel(QWidget *parent);
    void say(const QString &sentence);

protected:
    void paintEvent(QPaintEvent *) override {}
};

} // namespace lesson
