#pragma once

#include <QColor>
#include <QDockWidget>
#include <QImage>
#include <QLine>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "SewingSequence.h"
#include "platform/ResourceModule.h"

class CTrindelDoc;
class QToolBar;
class SettingsStore;

// The sewing preview pane: the open pattern expanded into the needle points
// the machine sews when it repeats the pattern, drawn point by point as an
// animation. The drawing lives in a backing image that only the paint
// procedure fills, so between step paints the earlier thread stays and the
// growing thread never flickers.
class CStitchPreView : public QDockWidget {
    Q_OBJECT
public:
    // Reads "PreviewZoom" from settings, which must outlive the pane: the zoom is stored there again on destruction.
    CStitchPreView(const ResourceModule& resources, SettingsStore& settings, QWidget* parent = nullptr);
    ~CStitchPreView() override;

    // The active document, asked for each time the pane needs it (nullptr: none).
    void SetDocumentSource(std::function<CTrindelDoc*()> source);

    void Play();
    void StopAnimation();
    void SetSpeed(int pos);
    void ZoomIn();
    void ZoomOut();
    bool CanZoomIn() const;
    bool CanZoomOut() const;
    void SetThreadColor(const QColor& color);
    void SetBackgroundColor(const QColor& color);
    void StepOnce();
    void ResetAnimation();

    // What the step timer (100) and the end-of-pass pause (101) deliver.
    void OnTimer();

    double Zoom() const { return m_dZoom; }
    int Step() const { return m_nStep; }
    bool IsPlaying() const { return m_bPlaying; }
    int Interval() const { return m_nInterval; }
    int TimerId() const { return m_nTimer; }            // 0, 100 or 101
    int TimerPeriod() const;                            // ms of the running timer, 0 when none runs
    QColor ThreadColor() const { return m_clrThread; }
    QColor BackgroundColor() const { return m_clrBackground; }
    // What the pane shows below its toolbar, in client coordinates.
    const QImage& Drawing() const { return m_image; }
    // The paint rectangle: the pane's outer rectangle in client coordinates, one pixel larger on every side.
    QRect PaintRect() const;
    QToolBar* ToolBar() const { return m_pToolBar; }

private:
    class Client;
    friend class Client;

    void ClientResized();
    void PaintProcedure();
    void UpdateSequence(const CTrindelDoc& doc, const sewing::PaneLayout& layout);
    void DrawThread(QPainter& painter, int shown);
    void DrawNeedleGuide(QPainter& painter, const sewing::PaneLayout& layout);
    void StartTimer(int id, int milliseconds);
    void KillTimer();
    void RefreshCaption();
    void Repaint();
    CTrindelDoc* ActiveDocument() const;

    // What the sequence was built from; a paint rebuilds it only when one of these changed.
    struct SequenceKey {
        const CTrindelDoc* document = nullptr;
        uint64_t revision = 0;     // of the document's points and settings
        sewing::PatternShape shape;   // settings the window may also change directly
        double zoom = 0.0;
        int width = -1;
        int height = -1;
        bool operator==(const SequenceKey&) const = default;
    };

    ResourceModule m_resources;
    SettingsStore* m_pSettings;
    std::function<CTrindelDoc*()> m_documentSource;
    Client* m_pClient;
    QToolBar* m_pToolBar;
    QTimer m_timer;
    QImage m_image;

    std::vector<CStitch> m_sequence;
    std::vector<QLine> m_segments;     // segment i runs from sequence point i to i + 1, in pane pixels
    SequenceKey m_key;
    int m_nSequenceBuild = 0;          // counts the builds of m_segments

    // The thread already on m_image since its last fill: how many points, from
    // which build of the sequence, in which colour. A paint draws only what it adds.
    int m_nDrawnPoints = 0;
    int m_nDrawnBuild = -1;
    QColor m_clrDrawn;

    double m_dZoom;
    int m_nStep = 0;
    bool m_bPlaying = false;
    int m_nInterval = sewing::kDefaultInterval;
    QColor m_clrThread{220, 64, 223};
    QColor m_clrBackground{220, 240, 220};
    int m_nTimer = 0;
    bool m_bRedrawAll = true;
};
