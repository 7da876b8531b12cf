#pragma once

#include <QWidget>

namespace lesson {

// The sentences for the class, as a screen reader hears them: a
// notification that shows each new sentence as its name, drawn nowhere.
// Shown anew for each sentence, it is said over the platform's
// accessibility bus.
class SpokenNotification final : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNotification(QWidget *parent);
    void say(const QString &sentence);

protected:
    void paintEvent(QPaintEvent *) override {}
};

} // namespace lesson
