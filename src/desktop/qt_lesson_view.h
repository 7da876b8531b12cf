#pragma once

#include "desktop/painted_scene.h"
#include "lesson/base/view.h"

#include <QColor>

#include <array>

class QLineEdit;
class QWidget;

namespace lesson {

class LessonWindow;
class PanelSurface;
class SpokenNotification;

// The lesson's scene, shown on the Qt window. The scene's items are
// resolved to the window's items and widgets by name once, so a step of a
// run looks nothing up.
class QtLessonView : public LessonView {
public:
    explicit QtLessonView(LessonWindow &window);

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
    // What shows a scene's item: a painted item of the window's scene or
    // the panel's, or a widget; a text box also keeps its face as laid out.
    struct ItemHandle {
        PaintedScene *scene = nullptr;
        PaintedScene::Item *item = nullptr;
        QWidget *widget = nullptr;
        QColor laidOutBack;
        PaintedScene::Item *endRing = nullptr; // a meeting's mark: the ring at a stretch's end
    };
    // The meetings' marks and readouts and the lines' 式: made here, the
    // readouts and 式 as labels, so that they are text the window tells.
    ItemHandle addShown(int item, const QString &name);
    void show(ItemRole role, const ItemHandle &handle, const ItemShown &now);

    LessonWindow &window_;
    PanelSurface &surface_;
    SpokenNotification *spoken_;
    std::array<ItemHandle, kSceneItemCount> items_{};
};

} // namespace lesson
