#pragma once

#include <QColor>
#include <functional>
#include <optional>

#include "platform/CommandTarget.h"

class CStitchPreView;
class QAbstractSlider;

// The Simulation tab's commands, which the main frame handles by forwarding
// them to the preview pane: play and stop, the speed slider and its "Speed"
// reset, the preview zoom, and the thread and fabric colours chosen in the
// colour dialog. The frame answers for these ids through this object.
class CSimulationCommands : public CommandTarget {
public:
    // The speed slider may stand twice: in the Play panel and as a copy in the
    // quick access toolbar. `ribbon` finds the Play panel's one (even while its
    // tab is hidden), `visible` the one on the screen, the toolbar's copy
    // included. Either may answer nullptr.
    struct SpeedSliders {
        std::function<QAbstractSlider*()> ribbon;
        std::function<QAbstractSlider*()> visible;
    };
    // Shows the colour dialog with the initial colour: the colour chosen with OK, nothing on Cancel.
    using ColorChooser = std::function<std::optional<QColor>(const QColor& initial)>;

    CSimulationCommands(CStitchPreView& preview, SpeedSliders sliders, ColorChooser chooseColor);

    bool HasCommand(int id) const override;
    void OnCommand(int id) override;
    bool OnUpdateCommand(int id, CommandState& state) override;

    // The dialogs' initial colours (the last ones chosen) and the last slider
    // position; they live while the program runs and are never stored.
    QColor m_clrPreviewBackground{220, 240, 220};
    QColor m_clrPreviewThread{220, 64, 223};
    int m_nPreviewSpeed = 50;

private:
    void OnSpeedSlider();
    void OnDefaultSpeed();
    void ChooseColor(QColor& last, void (CStitchPreView::*apply)(const QColor&));

    CStitchPreView& m_preview;
    SpeedSliders m_sliders;
    ColorChooser m_chooseColor;
};
