#pragma once

#include "lesson/base/view.h"
#include "page/page_builder.h"

#include <array>

namespace lesson::web {

// The lesson's scene, applied to the page's elements by the page script.
// The scene's items are resolved to the elements' handles by name once.
class WebLessonView : public LessonView {
public:
    explicit WebLessonView(const PageHandles &handles);

    void present(const Scene &now, const Scene &before) override;
    void clearPanel() override;
    void printOnPanel(PointF at, double points, std::string_view utf8, bool centred) override;
    void drawPanelLine(PointF from, PointF to, std::optional<Rgb> colour) override;
    void setPanelPenWidth(int width) override;
    bool repairsPanelAreas() const override { return true; }
    void beginPanelRepair(RectF area) override;
    void endPanelRepair() override;
    void closeWindow() override;

private:
    void show(int item, const ItemShown &now, const ItemShown &before);

    // The page's element of each of the scene's items.
    std::array<int, kSceneItemCount> items_{};
    int penWidth_ = 1;
};

} // namespace lesson::web
