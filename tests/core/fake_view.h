#pragma once

// A recording stand-in for the lesson window: it keeps the state the logic
// writes, so tests can look at the scene without a toolkit.

#include "lesson/base/view.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace lesson::test {

struct LineState {
    PointF from, to;
    bool visible = true;
    friend bool operator==(const LineState &, const LineState &) = default;
};

struct GridLineState {
    PointF from, to;
    int width = 2;
    bool visible = false;
    friend bool operator==(const GridLineState &, const GridLineState &) = default;
};

struct TextState {
    std::string text;
    float top = 0, left = 0;
    friend bool operator==(const TextState &, const TextState &) = default;
};

struct HeadLabelState {
    PointF topLeft;
    bool visible = false;
    friend bool operator==(const HeadLabelState &, const HeadLabelState &) = default;
};

struct PanelPrint {
    PointF at;
    double points;
    std::string text;
    bool centred = false;
    friend bool operator==(const PanelPrint &, const PanelPrint &) = default;
};

struct PanelSegment {
    PointF from, to;
    int width;
    std::optional<Rgb> colour;
    friend bool operator==(const PanelSegment &, const PanelSegment &) = default;
};

// Everything the window shows, comparable as a whole.
struct Scene {
    std::array<float, kFigureCount> figureTop{};
    std::array<bool, kFigureCount> figureVisible{true, true, true};
    std::array<LineState, kLineCount> lines{};
    std::map<int, GridLineState> grid;
    std::array<TextState, kTextBoxCount> texts{};
    std::array<std::optional<Rgb>, kTextBoxCount> textBacks{}; // nullopt: the box's own face
    std::array<bool, kControlCount> enabled{};
    std::array<bool, kCheckCount> checks{};
    // The persistent drawing since it was last cleared.
    std::vector<PanelPrint> prints;
    std::vector<PanelSegment> segments;
    int penWidth = 1;
    std::array<HeadLabelState, kFigureCount> headLabels{};
    std::array<bool, kCueCount> cues{};
    std::array<std::pair<Rgb, int>, kLineCount> lineLooks{};
    friend bool operator==(const Scene &, const Scene &) = default;
};

class FakeView final : public LessonView {
public:
    FakeView()
    {
        scene.enabled.fill(true);
        // The window's starting values: sen checked, the rest unchecked.
        scene.checks[int(Check::trace)] = true;
        for (int i = 0; i < kTextBoxCount; ++i)
            scene.texts[std::size_t(i)].text = i == 0 ? "0" : (i == 1 ? "80" : "4000");
    }

    Scene scene;
    std::string speed = "100";
    int clears = 0;
    bool closed = false;
    // Every segment ever drawn, across clears.
    std::vector<PanelSegment> allSegments;

    const LineState &line(Line l) const { return scene.lines[std::size_t(l)]; }
    const TextState &text(TextBox b) const { return scene.texts[std::size_t(b)]; }
    float top(Figure f) const { return scene.figureTop[std::size_t(f)]; }
    bool visible(Figure f) const { return scene.figureVisible[std::size_t(f)]; }
    bool isEnabled(Control c) const { return scene.enabled[std::size_t(c)]; }
    bool check(Check c) const { return scene.checks[std::size_t(c)]; }
    void setCheck(Check c, bool v) { scene.checks[std::size_t(c)] = v; }

    void setFigureTop(Figure f, float top) override { scene.figureTop[std::size_t(f)] = top; }
    void setFigureVisible(Figure f, bool v) override { scene.figureVisible[std::size_t(f)] = v; }
    void setLineEnds(Line l, PointF a, PointF b) override
    {
        auto &s = scene.lines[std::size_t(l)];
        s.from = a;
        s.to = b;
    }
    void setLineVisible(Line l, bool v) override { scene.lines[std::size_t(l)].visible = v; }
    void setLineLook(Line l, Rgb colour, int width) override { scene.lineLooks[std::size_t(l)] = {colour, width}; }
    void setCueVisible(Cue c, bool v) override { scene.cues[std::size_t(c)] = v; }
    void setHeadLabel(Figure f, PointF at, bool v) override { scene.headLabels[std::size_t(f)] = {at, v}; }
    const HeadLabelState &headLabel(Figure f) const { return scene.headLabels[std::size_t(f)]; }
    void addGridLine(int index) override
    {
        ++gridAdds;
        scene.grid[index] = GridLineState{};
    }
    void setGridLineEnds(int index, PointF a, PointF b) override
    {
        scene.grid.at(index).from = a;
        scene.grid.at(index).to = b;
    }
    void setGridLineWidth(int index, int width) override { scene.grid.at(index).width = width; }
    void setGridLineVisible(int index, bool v) override { scene.grid.at(index).visible = v; }
    void setText(TextBox b, std::string_view t) override { scene.texts[std::size_t(b)].text = std::string(t); }
    void setTextTop(TextBox b, float top) override { scene.texts[std::size_t(b)].top = top; }
    void setTextLeft(TextBox b, float left) override { scene.texts[std::size_t(b)].left = left; }
    void setTextBack(TextBox b, std::optional<Rgb> back) override { scene.textBacks[std::size_t(b)] = back; }
    void setEnabled(Control c, bool e) override { scene.enabled[std::size_t(c)] = e; }
    bool isChecked(Check c) const override { return scene.checks[std::size_t(c)]; }
    void setChecked(Check c, bool v) override { scene.checks[std::size_t(c)] = v; }
    std::string speedText() const override { return speed; }
    void clearPanel() override
    {
        ++clears;
        scene.prints.clear();
        scene.segments.clear();
    }
    void printOnPanel(PointF at, double points, std::string_view t, bool centred) override
    {
        scene.prints.push_back({at, points, std::string(t), centred});
    }
    void drawPanelLine(PointF a, PointF b, std::optional<Rgb> colour) override
    {
        scene.segments.push_back({a, b, scene.penWidth, colour});
        allSegments.push_back(scene.segments.back());
    }
    void setPanelPenWidth(int width) override { scene.penWidth = width; }
    // With `repairs`, the fake takes parts of the drawing painted again, to
    // count what each paints (its scene's segments then keep no order).
    bool repairsPanelAreas() const override { return repairs; }
    void beginPanelRepair(RectF area) override { repairAreas.push_back(area); }
    bool repairs = false;
    std::vector<RectF> repairAreas;
    void closeWindow() override { closed = true; }

    int gridAdds = 0;
};

} // namespace lesson::test
