/*
 * Builds a dialog for editing a problem and keeps it in step with form_, which holds the texts and
 * judges them. Typing goes from an input through typed() into form_, and refresh() then brings
 * visibility, fault messages, the graph and the start button in line with it. Adding or removing a
 * mover or leg changes form_ first and then has buildMovers() build the mover rows afresh. fields_
 * ties form fields to their widgets and must keep no entry for a row that was taken down. A
 * finished problem leaves through the start_ callback.
 */
#include "desktop/problem_editor.h"

#include "lesson/problem/designed_problem.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lesson {

namespace {

using Look = ProblemFormLook;

QString utf8(const char *text) { return QString::fromUtf8(text); }
QString utf8(const std::string &text) { return QString::fromStdString(text); }
QColor colour(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

} // namespace

FormGraphView::FormGraphView(QWidget *parent) : QWidget(parent)
{
    setFixedSize(Look::kGraphWidth, Look::kGraphHeight);
    setObjectName(QStringLiteral("editorGraph"));
    setAccessibleName(utf8(Look::kGraphCaption));
}

// Replaces the graph drawn so far and asks for a repaint. The name hides QWidget::show(), so a
// call with no argument does not compile on a FormGraphView.
void FormGraphView::show(FormGraph graph)
{
    graph_ = std::move(graph);
    update();
}

void FormGraphView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colour(Look::kGraphBack));
    const RectF plot = Look::kGraphPlot;
    painter.setPen(QPen(colour(Look::kGraphAxes), 1));
    painter.drawRect(QRectF(plot.x, plot.y, plot.w, plot.h));
    for (const FormGraphLabel &label : graph_.labels) {
        const QString text = utf8(label.text);
        const double width = painter.fontMetrics().horizontalAdvance(text);
        // The point is where the text's baseline begins, so a right-aligned label moves left by
        // its own width: with at.x 60 and a text 25 wide it starts at 35.
        painter.drawText(QPointF(label.rightAligned ? label.at.x - width : label.at.x, label.at.y), text);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (const FormGraphLine &line : graph_.lines) {
        painter.setPen(QPen(colour(line.colour), Look::kGraphLineWidth));
        // A line must have at least one point, as the path starts at the first. The loop's first
        // lineTo() goes to that same point and adds no length.
        QPainterPath path(QPointF(line.points.front().x, line.points.front().y));
        for (const PointF &point : line.points)
            path.lineTo(point.x, point.y);
        painter.drawPath(path);
    }
}

// form_ gets the designed problem first, since build() reads the inputs' texts from it; open()
// later fills in the problem to edit.
ProblemEditor::ProblemEditor(QWidget *parent, std::function<void(Problem)> start)
    : QDialog(parent), form_(designedProblem()), start_(std::move(start))
{
    setObjectName(QStringLiteral("problemEditor"));
    setWindowTitle(utf8(Look::kTitle));
    resize(Look::kWidth, Look::kHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour(Look::kBack));
    palette.setColor(QPalette::WindowText, colour(Look::kText));
    setPalette(palette);
    build();
}

// A negative index adds nothing to the name. A key k with mover 1 and leg 0 becomes k_1_0, both
// indexes counting from zero.
QString ProblemEditor::inputName(const FieldId &id)
{
    QString name = utf8(formField(id.field).key);
    if (id.mover >= 0)
        name += QStringLiteral("_%1").arg(id.mover);
    if (id.leg >= 0)
        name += QStringLiteral("_%1").arg(id.leg);
    return name;
}

QString ProblemEditor::messageName(const FieldId &id) { return inputName(id) + QStringLiteral("_message"); }

// The form is filled before the rows are built, because buildMovers() takes the number of movers
// and legs from it. QDialog::open() returns at once, so the outcome comes only through start_.
void ProblemEditor::open(const Problem &problem)
{
    form_.fill(problem);
    buildMovers();
    QDialog::open();
}

QPushButton *ProblemEditor::button(FormButton which, QWidget *parent)
{
    auto *out = new QPushButton(utf8(formButton(which).text), parent);
    out->setObjectName(utf8(formButton(which).key));
    return out;
}

// Makes the widget that suits the field's kind, with the form's present text in it, and sends the
// user's changes to typed(). It has no parent yet: the row's layout gives it one on becoming part
// of the window.
QWidget *ProblemEditor::input(const FieldId &id)
{
    const FormFieldEntry &entry = formField(id.field);
    QWidget *out = nullptr;
    switch (entry.input) {
    case InputKind::line:
    case InputKind::number: {
        auto *box = new QLineEdit(utf8(form_.text(id)));
        // textEdited comes only from the user's editing, so the setText() in buildMovers() does
        // not lead back here.
        connect(box, &QLineEdit::textEdited, this, [this, id](const QString &text) { typed(id, text); });
        out = box;
        break;
    }
    case InputKind::lines: {
        auto *box = new QPlainTextEdit(utf8(form_.text(id)));
        box->setFixedHeight(64);
        // Unlike textEdited, textChanged also follows setPlainText(), which is why typed() ignores
        // calls while building_ is set.
        connect(box, &QPlainTextEdit::textChanged, this, [this, id, box] { typed(id, box->toPlainText()); });
        out = box;
        break;
    }
    case InputKind::choice: {
        auto *list = new QComboBox;
        for (const FormChoice &choice : entry.choices) {
            list->addItem(utf8(choice.text), utf8(choice.value));
            // The item just added is the last, hence count() - 1. If no value matches the form's
            // text, the list stays on its first item.
            if (form_.text(id) == choice.value)
                list->setCurrentIndex(list->count() - 1);
        }
        connect(list, &QComboBox::activated, this,
                [this, id, list](int index) { typed(id, list->itemData(index).toString()); });
        out = list;
        break;
    }
    }
    out->setObjectName(inputName(id));
    out->setFixedWidth(entry.width);
    out->setAccessibleName(utf8(form_.spokenName(id)));
    return out;
}

// Puts one field's widgets on a line and records them in fields_, where row lets refresh() show or
// hide them together. The reference returned points into that vector and holds only until fields
// are next added or erased.
ProblemEditor::FieldWidgets &ProblemEditor::addField(const FieldId &id, QWidget *parent, QHBoxLayout *line,
                                                     bool withLabel)
{
    const FormFieldEntry &entry = formField(id.field);
    FieldWidgets field{id, input(id), new QLabel(parent), {}};
    if (withLabel) {
        auto *label = new QLabel(utf8(entry.label), parent);
        label->setBuddy(field.input);
        line->addWidget(label);
        field.row.push_back(label);
    }
    line->addWidget(field.input);
    field.row.push_back(field.input);
    if (*entry.unit) {
        auto *unit = new QLabel(utf8(entry.unit), parent);
        line->addWidget(unit);
        field.row.push_back(unit);
    }
    field.message->setObjectName(messageName(id));
    QPalette palette = field.message->palette();
    palette.setColor(QPalette::WindowText, colour(Look::kFault));
    field.message->setPalette(palette);
    line->addWidget(field.message);
    field.row.push_back(field.message);
    fields_.push_back(field);
    return fields_.back();
}

// Builds the parts that last as long as the dialog. buildMovers() comes last because it ends in
// refresh(), which needs graph_, summary_ and startButton_.
void ProblemEditor::build()
{
    building_ = true;
    auto *top = new QVBoxLayout(this);
    auto *heading = new QLabel(utf8(Look::kTitle), this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(Look::kPoints * 1.3);
    heading->setFont(font);
    top->addWidget(heading);

    auto *head = new QHBoxLayout;
    auto *general = new QVBoxLayout;
    for (FormField field : {FormField::title, FormField::text, FormField::roadMetres, FormField::topEnd,
                            FormField::bottomEnd, FormField::minutes, FormField::clock}) {
        auto *line = new QHBoxLayout;
        addField({field}, this, line, true);
        line->addStretch();
        general->addLayout(line);
    }
    head->addLayout(general, 1);
    auto *graphColumn = new QVBoxLayout;
    graphColumn->addWidget(new QLabel(utf8(Look::kGraphCaption), this));
    graph_ = new FormGraphView(this);
    graphColumn->addWidget(graph_);
    graphColumn->addStretch();
    head->addLayout(graphColumn);
    top->addLayout(head);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    movers_ = new QWidget;
    moversLayout_ = new QVBoxLayout(movers_);
    scroll->setWidget(movers_);
    top->addWidget(scroll, 1);

    auto *bottom = new QHBoxLayout;
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("faultSummary"));
    QPalette palette = summary_->palette();
    palette.setColor(QPalette::WindowText, colour(Look::kFault));
    summary_->setPalette(palette);
    bottom->addWidget(summary_, 1);
    // The sharing sheet is the shell's, yet to come: the button stands
    // where it will be, and does nothing until then.
    button(FormButton::share, this)->setEnabled(false);
    // Fetched by the object name button() gave it, as the pointer was not kept.
    bottom->addWidget(findChild<QPushButton *>(utf8(formButton(FormButton::share).key)));
    QPushButton *restore = button(FormButton::restore, this);
    // Starts the designed problem at once, whatever the inputs hold.
    connect(restore, &QPushButton::clicked, this, [this] {
        accept();
        start_(designedProblem());
    });
    bottom->addWidget(restore);
    startButton_ = button(FormButton::start, this);
    connect(startButton_, &QPushButton::clicked, this, [this] {
        // If the form yields no problem, the dialog stays open and nothing is started.
        if (const std::optional<Problem> problem = form_.problem()) {
            accept();
            start_(*problem);
        }
    });
    bottom->addWidget(startButton_);
    QPushButton *close = button(FormButton::close, this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(close);
    top->addLayout(bottom);
    building_ = false;
    buildMovers();
}

// Builds the mover rows from form_, on opening and after each change in the number of movers or
// legs. Starting afresh keeps the indexes in names and handlers right: when mover 0 of three goes,
// the old movers 1 and 2 become 0 and 1.
void ProblemEditor::buildMovers()
{
    building_ = true;
    // The problem's own fields take the form's texts again; the movers'
    // rows are built anew.
    std::erase_if(fields_, [](const FieldWidgets &field) { return field.id.mover >= 0; });
    // Only a text that differs is set, as setting one moves the cursor and clears the undo
    // history.
    for (FieldWidgets &field : fields_) {
        if (auto *box = qobject_cast<QLineEdit *>(field.input); box && box->text() != utf8(form_.text(field.id)))
            box->setText(utf8(form_.text(field.id)));
        if (auto *box = qobject_cast<QPlainTextEdit *>(field.input);
            box && box->toPlainText() != utf8(form_.text(field.id)))
            box->setPlainText(utf8(form_.text(field.id)));
    }
    // The rows go once the click that asked for it has returned.
    while (QLayoutItem *item = moversLayout_->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            // Detached at once, so that a search by object name below the dialog meets the new
            // row, not the old one waiting to be deleted.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands over the item, which is separate from its widget; the trailing stretch is
        // an item with no widget.
        delete item;
    }
    for (int m = 0; m < form_.moverCount(); ++m) {
        auto *box = new QGroupBox(utf8(std::to_string(m + 1) + "番目の動くもの（" + moverFigureText(m) + "）"), movers_);
        auto *rows = new QVBoxLayout(box);
        auto *startLine = new QHBoxLayout;
        for (FormField field : {FormField::name, FormField::startMinute, FormField::startMetres})
            addField({field, m}, box, startLine, true);
        startLine->addStretch();
        QPushButton *removeMover = button(FormButton::removeMover, box);
        removeMover->setObjectName(removeMover->objectName() + QStringLiteral("_%1").arg(m));
        removeMover->setEnabled(form_.canRemoveMover());
        // m stays right because every removal rebuilds the rows. This button is itself among the
        // widgets taken down, so the handler does nothing more after buildMovers().
        connect(removeMover, &QPushButton::clicked, this, [this, m] {
            form_.removeMover(m);
            buildMovers();
        });
        startLine->addWidget(removeMover);
        rows->addLayout(startLine);
        for (int k = 0; k < form_.legCount(m); ++k) {
            auto *line = new QHBoxLayout;
            line->addWidget(new QLabel(utf8(std::to_string(k + 1) + "."), box));
            // The leg fields must stand next to each other in the enumeration, from legKind to
            // legStay. All of them get an input here; refresh() hides those not in use.
            for (FormField field = FormField::legKind; field <= FormField::legStay;
                 field = FormField(int(field) + 1))
                addField({field, m, k}, box, line, false);
            line->addStretch();
            QPushButton *add = button(FormButton::addLeg, box);
            add->setObjectName(add->objectName() + QStringLiteral("_%1_%2").arg(m).arg(k));
            add->setEnabled(form_.canAddLeg(m));
            connect(add, &QPushButton::clicked, this, [this, m, k] {
                form_.addLeg(m, k);
                buildMovers();
            });
            QPushButton *remove = button(FormButton::removeLeg, box);
            remove->setObjectName(remove->objectName() + QStringLiteral("_%1_%2").arg(m).arg(k));
            remove->setEnabled(form_.canRemoveLeg(m));
            connect(remove, &QPushButton::clicked, this, [this, m, k] {
                form_.removeLeg(m, k);
                buildMovers();
            });
            line->addWidget(add);
            line->addWidget(remove);
            rows->addLayout(line);
        }
        moversLayout_->addWidget(box);
        box->show(); // built anew while the editor may be up
    }
    QPushButton *addMover = button(FormButton::addMover, movers_);
    addMover->setEnabled(form_.canAddMover());
    connect(addMover, &QPushButton::clicked, this, [this] {
        form_.addMover();
        buildMovers();
    });
    moversLayout_->addWidget(addMover, 0, Qt::AlignLeft);
    addMover->show();
    moversLayout_->addStretch();
    building_ = false;
    refresh();
}

// Refreshes everything, since one field's text can bear on another's use or fault. The rows are
// not rebuilt, so the input being typed in keeps its focus.
void ProblemEditor::typed(const FieldId &id, const QString &text)
{
    if (building_)
        return;
    form_.type(id, text.toStdString());
    refresh();
}

void ProblemEditor::refresh()
{
    for (FieldWidgets &field : fields_) {
        const bool used = form_.inUse(field.id);
        for (QWidget *widget : field.row)
            widget->setVisible(used);
        field.message->setText(utf8(form_.fault(field.id)));
        // Must follow the loop, which shows the whole row, message included; an empty message is
        // hidden again here.
        field.message->setVisible(used && !field.message->text().isEmpty());
        field.input->setAccessibleName(utf8(form_.spokenName(field.id)));
        // The fault doubles as the input's description, so a screen reader can tell it along with
        // the field.
        field.input->setAccessibleDescription(field.message->text());
    }
    graph_->show(form_.graph());
    summary_->setText(utf8(form_.faultSummary()));
    startButton_->setEnabled(form_.faultCount() == 0);
}

} // namespace lesson
