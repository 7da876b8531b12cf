#pragma once

#include "window/layout.h"
#include "window/view.h"

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace lesson {

class GraphPanel;
class Lesson;
class PanelSurface;

// Form1, the lesson window. It paints its labels, shapes and lines itself,
// behind all of its widgets, and implements everything the lesson's logic
// shows through LessonView.
class LessonWindow : public QWidget, public LessonView {
    Q_OBJECT
public:
    explicit LessonWindow(QWidget *parent = nullptr);
    ~LessonWindow() override;

    // Wires every control to its handler in `lesson`.
    void attach(Lesson &lesson);

    GraphPanel *panel() const { return panel_; }
    PanelSurface *surface() const;
    QButtonGroup *penButtons() const { return penButtons_; }

    // Where a painted item of the window stands now (window pixels); for a
    // line its bounding box. Empty for an unknown name.
    QRectF itemRect(const QString &name) const;
    bool itemVisible(const QString &name) const;

    using QWidget::setEnabled;

    void setFigureTop(Figure figure, float top) override;
    void setFigureVisible(Figure figure, bool visible) override;
    void setLineEnds(Line line, PointF from, PointF to) override;
    void setLineVisible(Line line, bool visible) override;
    void addGridLine(int index) override;
    void setGridLineEnds(int index, PointF from, PointF to) override;
    void setGridLineWidth(int index, int width) override;
    void setGridLineVisible(int index, bool visible) override;
    void setText(TextBox box, std::string_view utf8) override;
    void setTextTop(TextBox box, float top) override;
    void setTextLeft(TextBox box, float left) override;
    void setEnabled(Control control, bool enabled) override;
    int checkValue(Check check) const override;
    void setCheckValue(Check check, int value) override;
    std::string speedText() const override;
    void clearPanel() override;
    void printOnPanel(PointF topLeft, double points, std::string_view utf8) override;
    void drawPanelLine(PointF from, PointF to, std::optional<Rgb> colour) override;
    void setPanelPenWidth(int width) override;
    void closeWindow() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // A painted item as it stands now.
    struct Item {
        const PaintedItem *entry;
        QRectF rect;
        QLineF line;
        QString text;
        QFont font;
        bool visible;
        bool enabled;
    };

    void buildItems();
    void buildControls();
    void buildFocusChain();
    // Resolves the logic's enumerations to the items and widgets once, so a
    // step of a run looks nothing up by name.
    void resolveNames();
    // Applies `change` to a painted item, repainting where it was and where
    // it is now.
    void changeItem(Item *item, const std::function<void(Item &)> &change);
    Item *findItem(const QString &name);
    const Item *findItem(const QString &name) const;
    QRect itemBounds(const Item &item) const;
    void paintItem(QPainter &painter, const Item &item) const;
    QWidget *control(const QString &name) const;

    std::vector<Item> items_; // back to front
    std::vector<QWidget *> controls_;
    std::array<Item *, kFigureCount> figures_{};
    std::array<Item *, kLineCount> mapLines_{}; // null for the panel's lines
    std::array<QString, kLineCount> lineNames_;
    std::array<QLineEdit *, kTextBoxCount> textBoxes_{};
    std::array<QCheckBox *, kCheckCount> checkBoxes_{};
    std::array<Item *, kControlCount> switchItems_{};     // the row labels
    std::array<QWidget *, kControlCount> switchWidgets_{}; // the buttons
    QComboBox *speedBox_ = nullptr;
    GraphPanel *panel_ = nullptr;
    QButtonGroup *penButtons_ = nullptr;
    Lesson *lesson_ = nullptr;
};

} // namespace lesson
