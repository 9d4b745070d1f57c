#pragma once

#include <QAbstractScrollArea>
#include <QEventPoint>
#include <QImage>
#include <QRect>
#include <memory>

#include "ScreenMetrics.h"
#include "ViewGeometry.h"
#include "ViewHost.h"
#include "platform/CommandTarget.h"

class CTrindelDoc;
class CachingCanvas;
class SettingsStore;
class ViewCanvas;
class QTouchEvent;

// The central editor view: the open pattern as a strongly magnified drawing on
// a millimetre grid, length running left to right and width up and down. It
// handles the View tab's zoom and show/hide commands as the first link of the
// command chain.
//
// The state members are public: the other parts of the view (mouse editing,
// the edit commands, the backdrop) and the tests read and set them directly.
class CTrindelView : public QAbstractScrollArea, public CommandTarget {
    Q_OBJECT
public:
    // Reads "LatestZoom" and "CustomZoom" from settings now and writes them back
    // when the view is destroyed; settings must outlive the view.
    explicit CTrindelView(SettingsStore& settings, QWidget* parent = nullptr);
    ~CTrindelView() override;

    void SetDocument(CTrindelDoc* document);
    CTrindelDoc* GetDocument() const { return m_pDocument; }
    void SetHost(ViewHost* host);
    ViewHost& Host() const { return *m_pHost; }
    // The display's size for the 0.1 mm mapping; by default that of the screen.
    void SetScreenMetrics(const ScreenMetrics& metrics);
    const ScreenMetrics& GetScreenMetrics() const { return m_screen; }

    // --- Geometry and zoom (TrindelView.cpp, TrindelViewZoom.cpp) ------------
    // The mapping of every drawing and conversion of the view at the current
    // zoom: logical units of 0.1 mm, y up, the window origin at the scrollable
    // area's top-left corner. Callers add the scroll position (ScrollPosition()).
    ViewGeometry PrepareEditDC() const;
    QPoint ScrollPosition() const;
    int WidthFromLogical(int y) const;
    int LengthFromLogical(int x) const;
    // Scroll sizes for the current zoom and the horizontal position from m_nAnchorMm.
    void OnInitialUpdate();
    void SaveAnchor();
    // A new pattern: leaves insert, move and highlight modes, drops the
    // backdrop, and brings the horizontal anchor back to its start.
    void ResetViewState();

    void OnViewZoomIn();
    void OnViewZoomOut();
    void OnViewMySize();
    void OnZoomStoreSize();
    void OnCheckStnum();
    void OnCheckGrid();
    // A pinch whose finger distance changed by distanceChange pixels.
    void OnGestureZoom(int distanceChange);

    // --- CommandTarget ------------------------------------------------------
    bool HasCommand(int id) const override;
    void OnCommand(int id) override;
    bool OnUpdateCommand(int id, CommandState& state) override;

    // --- Drawing (TrindelViewDraw.cpp) -------------------------------------
    // Paints the view onto canvas, a client area of the given size.
    void OnDraw(ViewCanvas& canvas, QSize client);
    // The client area exactly as the next repaint shows it.
    QImage RenderToImage();
    // The same into image, which must have the client area's size.
    void RenderInto(QImage& image);
    // Repaints the whole view.
    void UpdateAllViews();

    // --- State -----------------------------------------------------------------
    double m_dZoomFactor = 1.0;
    double m_dCustomZoom = 1.0;
    int m_nAnchorMm = 161;   // left edge in mm of the zoom-1 drawing, a multiple of 10 after SaveAnchor
    bool m_bShowGrid = true;
    bool m_bShowNumbers = true;

    // Written by each drawing pass for its space line.
    int m_nStartMarkY = 0;
    int m_nRepeatMarkX = 0;
    int m_nRepeatMarkY = 3000;   // 3000: no Loop or End point met yet

    // Mouse editing.
    bool m_bMoveMode = false;
    bool m_bDragging = false;
    int m_nDragIndex = 0;     // 1-based, 0 when none
    int m_nLastLength = 0;    // length coordinate the next added point is checked against

    // Edit commands.
    bool m_bInsertMode = false;
    int m_nInsertPos = 0;   // 0-based point after which the next point goes
    bool m_bNoShift = false;
    bool m_bSpaceLine = false;
    bool m_bHighlight = false;
    int m_nHighlightKey = 0;

    // Backdrop image; its rectangle is in canvas pixels and follows the zoom.
    bool m_bShowIllust = false;
    bool m_bFixIllust = true;
    bool m_bPaleColor = false;
    QRect m_rectIllust;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct DrawPass;
    // One finger pans (a tap is a click), two fingers zoom.
    struct TouchTrack {
        QPointF start;
        QPointF last;
        bool panning = false;
        bool pinching = false;
        Qt::Orientations axes;       // the pan's axes: one until the finger leaves its gutter
        int pinchDistance = 0;       // finger distance at the last zoom step
    };

    void ApplyZoom(double newZoom, bool scaleBackdrop);
    void UpdateScrollBars();
    void OnScrollAction(Qt::Orientation orientation, int action);
    bool HandleTouch(QTouchEvent* event);
    void TrackPinch(const QList<QEventPoint>& points);
    void TrackPan(QPointF position);
    void TapAt(QPointF position);

    void DrawGridLines(ViewCanvas& canvas, const DrawPass& pass, int right) const;
    void DrawGridLabels(ViewCanvas& canvas, const DrawPass& pass, int right) const;
    void DrawStitches(ViewCanvas& canvas, const DrawPass& pass);
    void DrawStitchNumbers(ViewCanvas& canvas, const DrawPass& pass) const;
    void DrawHighlight(ViewCanvas& canvas, const DrawPass& pass) const;
    void DrawHighlightNumbers(ViewCanvas& canvas, const DrawPass& pass) const;
    int DrawnPointCount() const;

    SettingsStore& m_settings;
    CTrindelDoc* m_pDocument = nullptr;
    ViewHost* m_pHost;
    ScreenMetrics m_screen;
    bool m_bScreenFixed = false;
    std::unique_ptr<CachingCanvas> m_pCanvas;
    int m_nWheelDelta = 0;       // wheel movement not yet scrolled, in eighths of a degree
    TouchTrack m_touch;
};
