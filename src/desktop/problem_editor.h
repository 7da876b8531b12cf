#pragma once

#include "lesson/problem/problem_form.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace lesson {

// The small graph of the editor: the core's lines, drawn as given.
class FormGraphView : public QWidget {
    Q_OBJECT
public:
    explicit FormGraphView(QWidget *parent = nullptr);
    void show(FormGraph graph);
    const FormGraph &graph() const { return graph_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FormGraph graph_;
};

// The problem editor over the window: the core's form, laid out as its
// table says, with a real input for every field and its message beside it.
// A window of its own, so that the teacher's keys type in it.
class ProblemEditor : public QDialog {
    Q_OBJECT
public:
    // `start` puts a problem in the window.
    ProblemEditor(QWidget *parent, std::function<void(Problem)> start);

    // Opens filled with `problem`, the window's.
    void open(const Problem &problem);

    const ProblemForm &form() const { return form_; }
    // The input of a field, by the core's key and indexes: "legSpeed_1_0".
    static QString inputName(const FieldId &id);
    static QString messageName(const FieldId &id);

private:
    struct FieldWidgets {
        FieldId id;
        QWidget *input;
        QLabel *message;
        std::vector<QWidget *> row; // shown while the field is in use
    };
    void build();
    void buildMovers();
    QWidget *input(const FieldId &id);
    FieldWidgets &addField(const FieldId &id, QWidget *row, QHBoxLayout *line, bool withLabel);
    QPushButton *button(FormButton which, QWidget *parent);
    void typed(const FieldId &id, const QString &text);
    void refresh();

    ProblemForm form_;
    std::function<void(Problem)> start_;
    std::vector<FieldWidgets> fields_;
    QWidget *movers_ = nullptr;
    QVBoxLayout *moversLayout_ = nullptr;
    FormGraphView *graph_ = nullptr;
    QLabel *summary_ = nullptr;
    QPushButton *startButton_ = nullptr;
    bool building_ = false;
};

} // namespace lesson
