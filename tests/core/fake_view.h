#pragma once

// A recording stand-in for the lesson window: it keeps the scene the logic
// presents and the panel's drawing, so tests can look at what shows
// without a toolkit.

#include "lesson/base/view.h"
#include "lesson/window/layout.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace lesson::test {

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

// The panel's persistent drawing since it was last cleared.
struct PanelShown {
    std::vector<PanelPrint> prints;
    std::vector<PanelSegment> segments;
    int penWidth = 1;
    friend bool operator==(const PanelShown &, const PanelShown &) = default;
};

// Everything the window shows, comparable as a whole.
struct Shown {
    Scene scene;
    PanelShown panel;
    friend bool operator==(const Shown &, const Shown &) = default;
};

class FakeView final : public LessonView {
public:
    // What the lesson last presented; at first, the window as laid out.
    Scene scene = LessonLayout::laidOutScene();
    PanelShown panel;
    int clears = 0;
    int presents = 0;
    bool closed = false;
    // Every sentence said for the class, with its count.
    struct Said {
        std::string sentence;
        int count;
    };
    std::vector<Said> sentences;
    // Every segment ever drawn, across clears.
    std::vector<PanelSegment> allSegments;

    // What is drawn: the screen reader's part, told as it happens, is left out.
    Scene drawnScene() const
    {
        Scene drawn = scene;
        drawn.spoken = {};
        return drawn;
    }
    Shown shown() const { return {drawnScene(), panel}; }
    const ItemShown &line(Line l) const { return scene[l]; }
    const ItemShown &text(TextBox b) const { return scene[b]; }
    float top(Figure f) const { return scene[f].at.y; }
    bool visible(Figure f) const { return scene[f].visible; }
    bool isEnabled(Control c) const { return scene[c].enabled; }
    const ItemShown &headLabel(Figure f) const { return scene[HeadLabel{f}]; }
    bool check(Check c) const { return scene[c].checked; }

    void present(const Scene &now, const Scene &before) override
    {
        // The lesson's idea of what shows must be what shows.
        if (!(before == scene))
            throw std::logic_error("presented against a scene the window does not show");
        ++presents;
        if (now.spoken.sentences != before.spoken.sentences)
            sentences.push_back({now.spoken.sentence, now.spoken.sentences});
        scene = now;
    }
    void clearPanel() override
    {
        ++clears;
        panel.prints.clear();
        panel.segments.clear();
    }
    void printOnPanel(PointF at, double points, std::string_view t, bool centred) override
    {
        panel.prints.push_back({at, points, std::string(t), centred});
    }
    void drawPanelLine(PointF a, PointF b, std::optional<Rgb> colour) override
    {
        panel.segments.push_back({a, b, panel.penWidth, colour});
        allSegments.push_back(panel.segments.back());
    }
    void setPanelPenWidth(int width) override { panel.penWidth = width; }
    // With `repairs`, the fake takes parts of the drawing painted again, to
    // count what each paints (its panel's segments then keep no order).
    bool repairsPanelAreas() const override { return repairs; }
    void beginPanelRepair(RectF area) override { repairAreas.push_back(area); }
    bool repairs = false;
    std::vector<RectF> repairAreas;
    void closeWindow() override { closed = true; }
};

} // namespace lesson::test
