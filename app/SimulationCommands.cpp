#include "SimulationCommands.h"

#include <QAbstractSlider>
#include <QSignalBlocker>

#include "panes/StitchPreView.h"
#include "resources/CommandIds.h"

namespace {

constexpr int kDefaultSpeed = 50;

// Moves a slider the way the program does, not the user: the slider's own
// change signal would come back here as another slider command.
void SetPosition(QAbstractSlider* slider, int position)
{
    const QSignalBlocker blocker(slider);
    slider->setValue(position);
}

QAbstractSlider* Find(const std::function<QAbstractSlider*()>& lookup)
{
    return lookup ? lookup() : nullptr;
}

}  // namespace

CSimulationCommands::CSimulationCommands(CStitchPreView& preview, SpeedSliders sliders, ColorChooser chooseColor)
    : m_preview(preview), m_sliders(std::move(sliders)), m_chooseColor(std::move(chooseColor))
{
}

bool CSimulationCommands::HasCommand(int id) const
{
    switch (id) {
    case ids::ID_PREVW_PLAY:
    case ids::ID_PREVW_STOP:
    case ids::ID_PREVW_SLIDER:
    case ids::ID_PREVW_MIDSPEED:
    case ids::ID_PREVW_ZOOMIN:
    case ids::ID_PREVW_ZOOMOUT:
    case ids::ID_PREVW_THREAD:
    case ids::ID_PREVW_BACKGROUND:
        return true;
    default:
        return false;
    }
}

void CSimulationCommands::OnCommand(int id)
{
    switch (id) {
    case ids::ID_PREVW_PLAY: m_preview.Play(); break;
    case ids::ID_PREVW_STOP: m_preview.StopAnimation(); break;
    case ids::ID_PREVW_SLIDER: OnSpeedSlider(); break;
    case ids::ID_PREVW_MIDSPEED: OnDefaultSpeed(); break;
    case ids::ID_PREVW_ZOOMIN: m_preview.ZoomIn(); break;
    case ids::ID_PREVW_ZOOMOUT: m_preview.ZoomOut(); break;
    case ids::ID_PREVW_THREAD: ChooseColor(m_clrPreviewThread, &CStitchPreView::SetThreadColor); break;
    case ids::ID_PREVW_BACKGROUND: ChooseColor(m_clrPreviewBackground, &CStitchPreView::SetBackgroundColor); break;
    default: break;
    }
}

bool CSimulationCommands::OnUpdateCommand(int id, CommandState& state)
{
    if (id == ids::ID_PREVW_ZOOMIN) {
        state.enabled = m_preview.CanZoomIn();
        return true;
    }
    if (id == ids::ID_PREVW_ZOOMOUT) {
        state.enabled = m_preview.CanZoomOut();
        return true;
    }
    return false;
}

// The two sliders must show the same speed. m_nPreviewSpeed still holds the
// position both had before, so the one that differs from it is the one the user moved.
void CSimulationCommands::OnSpeedSlider()
{
    QAbstractSlider* ribbon = Find(m_sliders.ribbon);
    QAbstractSlider* visible = Find(m_sliders.visible);
    if (ribbon == nullptr || visible == nullptr)
        return;
    if (ribbon == visible) {
        m_nPreviewSpeed = ribbon->value();
    } else if (m_nPreviewSpeed == ribbon->value()) {
        m_nPreviewSpeed = visible->value();
        SetPosition(ribbon, m_nPreviewSpeed);
    } else {
        m_nPreviewSpeed = ribbon->value();
        SetPosition(visible, m_nPreviewSpeed);
    }
    m_preview.SetSpeed(m_nPreviewSpeed);
}

void CSimulationCommands::OnDefaultSpeed()
{
    QAbstractSlider* ribbon = Find(m_sliders.ribbon);
    QAbstractSlider* visible = Find(m_sliders.visible);
    if (ribbon == nullptr || visible == nullptr)
        return;
    m_nPreviewSpeed = kDefaultSpeed;
    SetPosition(ribbon, kDefaultSpeed);
    if (visible != ribbon)
        SetPosition(visible, kDefaultSpeed);
    m_preview.SetSpeed(kDefaultSpeed);
}

// The dialog opens with the colour chosen last; Cancel keeps both it and the preview's.
void CSimulationCommands::ChooseColor(QColor& last, void (CStitchPreView::*apply)(const QColor&))
{
    const std::optional<QColor> chosen = m_chooseColor ? m_chooseColor(last) : std::nullopt;
    if (!chosen)
        return;
    (m_preview.*apply)(*chosen);
    last = *chosen;
}
