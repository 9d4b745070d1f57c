#pragma once

#include <QAbstractScrollArea>
#include <QCursor>
#include <QEventPoint>
#include <QImage>
#include <QRect>
#include <memory>
#include <optional>
#include <vector>

#include "ScreenMetrics.h"
#include "ViewGeometry.h"
#include "ViewHost.h"
#include "document/DocumentHost.h"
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

    // --- Mouse editing (TrindelViewMouse.cpp) ---------------------------------
    // Client positions in pixels, taken to the nearest width and length step.
    void AddPointAt(QPoint client);
    void BeginMove(QPoint client);
    void TrackMove(QPoint client);
    void EndMove(QPoint client);
    void OnEditSwitch();

    // --- Edit commands (TrindelViewEdit.cpp) ----------------------------------
    // Leaves insert mode and lists the whole pattern again (after the points
    // took a new tension in Extra Settings).
    void EndInsertMode();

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

    // A point being moved: the lengths of its neighbours, against which each
    // mouse position is judged, and that judgement.
    int m_nDragPrevLength = 0;   // the point before it (0 for the first two points)
    int m_nDragNextLength = 0;   // the point after it (for the last point the one before)
    bool m_bDropRefused = false;
    bool m_bDragMoved = false;
    // Insert without shift: length of the point after the insertion.
    int m_nNextLength = 0;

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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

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
    // 1-based numbers of the highlighted points in drawing order.
    std::vector<int> HighlightedPoints() const;
    void DrawHighlight(ViewCanvas& canvas, const DrawPass& pass, const std::vector<int>& marked) const;
    void DrawHighlightNumbers(ViewCanvas& canvas, const DrawPass& pass, const std::vector<int>& marked) const;
    int DrawnPointCount() const;

    struct PatternPosition {
        int width;
        int length;
    };
    PatternPosition PatternPositionAt(QPoint client) const;
    bool IsDropRefused(PatternPosition at) const;
    void UpdateLastLengthAfterMove(int movedLength);
    void UpdateCursor();
    void OnBackspace();

    static bool HasEditCommand(int id);
    void OnEditCommand(int id);
    bool OnUpdateEditCommand(int id, CommandState& state);
    void OnEditInsert(bool noShift);
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditTurn();
    void OnEditVertical();
    void OnEditMarker(int marker);
    void OnEditLockStitch();
    void OnEditEmphasize();
    void OnEditHistory(bool undo);
    void OnEditSpacing();
    void ShowEditMessage(int textId, int captionId, MessageIcon icon);
    // Repaints this view and tells the host, whose other views of the
    // pattern (the sewing preview) redraw too.
    void UpdatePatternViews();
    void RefillList();
    void AfterEdit();
    void EndEdit();
    void LeaveInsertMode();
    void SyncHighlight();
    int FirstSelectedRow();

    SettingsStore& m_settings;
    CTrindelDoc* m_pDocument = nullptr;
    ViewHost* m_pHost;
    ScreenMetrics m_screen;
    bool m_bScreenFixed = false;
    std::unique_ptr<CachingCanvas> m_pCanvas;
    int m_nWheelDelta = 0;       // wheel movement not yet scrolled, in eighths of a degree
    TouchTrack m_touch;
    std::optional<QCursor> m_hMoveCursor;      // 322: a point moved to a place it may go
    std::optional<QCursor> m_hRefusedCursor;   // 323: a place it may not go
};
