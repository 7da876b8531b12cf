/*
 * Stands between the lesson and the real view: each setter here writes the value into record_ and
 * then forwards it. show() goes back to an earlier record by comparing it with the present one and
 * calling those same setters for the differences, so record_ follows the window without a separate
 * update.
 */
#include "lesson/base/recording_view.h"

namespace lesson {

namespace {

// An enumerator as an array index; the record's arrays rely on the enums counting from 0.
template <class E>
std::size_t at(E e) { return std::size_t(e); }

} // namespace

void RecordingView::setFigureTop(Figure figure, float top)
{
    record_.figureTops[at(figure)] = top;
    view_.setFigureTop(figure, top);
}

void RecordingView::setFigureVisible(Figure figure, bool visible)
{
    record_.figuresVisible[at(figure)] = visible;
    view_.setFigureVisible(figure, visible);
}

void RecordingView::setLineEnds(Line line, PointF from, PointF to)
{
    record_.lines[at(line)].from = from;
    record_.lines[at(line)].to = to;
    view_.setLineEnds(line, from, to);
}

void RecordingView::setLineVisible(Line line, bool visible)
{
    record_.lines[at(line)].visible = visible;
    view_.setLineVisible(line, visible);
}

void RecordingView::setText(TextBox box, std::string_view utf8)
{
    record_.boxes[at(box)].text = std::string(utf8);
    view_.setText(box, utf8);
}

void RecordingView::setTextTop(TextBox box, float top)
{
    record_.boxes[at(box)].top = top;
    // Tells a place the lesson chose from the default 0, which show() must not send to the window.
    record_.boxes[at(box)].placed = true;
    view_.setTextTop(box, top);
}

void RecordingView::setTextLeft(TextBox box, float left)
{
    record_.boxes[at(box)].left = left;
    record_.boxes[at(box)].placed = true;
    view_.setTextLeft(box, left);
}

void RecordingView::show(const SceneRecord &record)
{
    // A copy, because the setters called below rewrite record_ while the comparisons need the
    // state from before the call.
    const SceneRecord now = record_;
    for (int i = 0; i < kFigureCount; ++i) {
        const auto figure = Figure(i);
        if (now.figureTops[at(figure)] != record.figureTops[at(figure)])
            setFigureTop(figure, record.figureTops[at(figure)]);
        if (now.figuresVisible[at(figure)] != record.figuresVisible[at(figure)])
            setFigureVisible(figure, record.figuresVisible[at(figure)]);
    }
    for (int i = 0; i < kLineCount; ++i) {
        const auto line = Line(i);
        if (line == Line::penPreview) // the pen's, not the run's
            continue;
        const auto &was = record.lines[at(line)];
        if (now.lines[at(line)].from != was.from || now.lines[at(line)].to != was.to)
            setLineEnds(line, was.from, was.to);
        if (now.lines[at(line)].visible != was.visible)
            setLineVisible(line, was.visible);
    }
    for (int i = 0; i < kTextBoxCount; ++i) {
        const auto box = TextBox(i);
        const auto &was = record.boxes[at(box)];
        if (now.boxes[at(box)].text != was.text)
            setText(box, was.text);
        // A box not yet placed in the record has no known position, so its top and left are left
        // alone.
        if (was.placed && now.boxes[at(box)].top != was.top)
            setTextTop(box, was.top);
        if (was.placed && now.boxes[at(box)].left != was.left)
            setTextLeft(box, was.left);
    }
}

} // namespace lesson
