#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <memory>
#include <vector>

#include "ScreenMetrics.h"
#include "ViewCanvas.h"
#include "ViewGeometry.h"
#include "ViewHost.h"
#include "ViewState.h"
#include "document/DocumentHost.h"
#include "platform/CommandTarget.h"

class BackdropPicture;
class CBackdropTracker;
class CScrollOutline;
class CTrindelDoc;
class CTouchNavigator;
class CViewMouseController;
class CachingCanvas;
class SettingsStore;
class ViewCanvas;

// The central editor view: the open pattern as a strongly magnified drawing on
// a millimetre grid, length running left to right and width up and down,
// over a backdrop picture the user may place behind it. It handles the View
// tab's zoom, show/hide and backdrop commands as the first link of the
// command chain.
//
// The view only translates input: it hands each mouse event to its mouse
// controllers (the backdrop's frame, the point mover, then the point placer)
// and each touch event to its touch navigator, and the edits themselves are
// the document's. Its state (ViewState) is private; the controllers get it
// when they are made.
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
    const ScreenMetrics& Screen() const { return m_screen; }

    // --- Geometry and zoom (TrindelView.cpp, TrindelViewZoom.cpp) ------------
    // The mapping of every drawing and conversion of the view at the current
    // zoom: logical units of 0.1 mm, y up, the window origin at the scrollable
    // area's top-left corner. Callers add the scroll position (ScrollPosition()).
    ViewGeometry PrepareEditDC() const;
    QPoint ScrollPosition() const;
    int WidthFromLogical(int y) const;
    int LengthFromLogical(int x) const;
    // A client position in pixels taken to the nearest width and length step.
    struct PatternPosition {
        int width;
        int length;
    };
    PatternPosition PatternPositionAt(QPoint client) const;
    // Scroll sizes for the current zoom, the horizontal position from
    // m_nAnchorMm and the vertical one from m_nMiddleWidth.
    void OnInitialUpdate();
    void SaveAnchor();
    // A new pattern: leaves insert, move and highlight modes, drops the
    // backdrop picture, and brings the anchors back to their start (the
    // centre line in the middle). A pattern read from a file keeps the picture.
    void ResetViewState(ViewReset reason = ViewReset::NewPattern);

    void OnViewZoomIn();
    void OnViewZoomOut();
    void OnViewMySize();
    void OnZoomStoreSize();
    void OnCheckStnum();
    void OnCheckGrid();
    // A pinch whose finger distance changed by distanceChange pixels.
    void OnGestureZoom(int distanceChange);

    // --- Edit commands (TrindelViewEdit.cpp) ----------------------------------
    // Leaves insert mode and lists the whole pattern again (after the points
    // took a new tension in Extra Settings).
    void EndInsertMode();
    bool IsInsertMode() const { return m_state.m_bInsertMode; }
    // The length the next added point is checked against, as the document
    // reports it after reading a file.
    void SetLastLength(int length) { m_state.m_nLastLength = length; }
    // A refusal or notice in a message box of the view, with an OK button.
    void ShowEditMessage(int textId, int captionId, MessageIcon icon);
    // Repaints this view and tells the host, whose other views of the
    // pattern (the sewing preview) redraw too.
    void UpdatePatternViews();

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
    friend class TrindelViewProbe;   // tests and benchmarks set the state through it
    struct DrawPass;

    void ApplyZoom(double newZoom, bool scaleBackdrop);
    void UpdateScrollBars();
    int MiddleWidth() const;
    void ScrollToMiddle(int middle);
    void OnScrollAction(Qt::Orientation orientation, int action);
    bool OfferMouseEvent(bool (CViewMouseController::*handle)(QMouseEvent&), QMouseEvent& event);

    // --- Backdrop picture (TrindelViewBackdrop.cpp) ----------------------------
    static bool HasBackdropCommand(int id);
    void OnBackdropCommand(int id);
    bool OnUpdateBackdropCommand(int id, CommandState& state) const;
    void OnIllustOpen();
    void OnCheckFixIllust();
    void OnCheckShowHide();
    void OnCheckPaleColor();
    void OnIllustErase();
    // No picture, hidden and locked, not pale.
    void DropBackdrop();
    BackdropLayerKey BackdropKey() const;
    void DrawBackdrop(ViewCanvas& canvas, QSize client);
    // The backdrop's frame while the user drags it, over everything else.
    void DrawTrackedFrame(ViewCanvas& canvas);

    void DrawGridLines(ViewCanvas& canvas, const DrawPass& pass, int right) const;
    void DrawGridLabels(ViewCanvas& canvas, const DrawPass& pass, int right) const;
    void DrawStitches(ViewCanvas& canvas, const DrawPass& pass);
    void DrawStitchNumbers(ViewCanvas& canvas, const DrawPass& pass) const;
    // 1-based numbers of the highlighted points in drawing order.
    std::vector<int> HighlightedPoints() const;
    void DrawHighlight(ViewCanvas& canvas, const DrawPass& pass, const std::vector<int>& marked) const;
    void DrawHighlightNumbers(ViewCanvas& canvas, const DrawPass& pass, const std::vector<int>& marked) const;
    int DrawnPointCount() const;

    void OnEditSwitch();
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
    void RefillList();
    void AfterEdit();
    void EndEdit();
    void LeaveInsertMode();
    void SyncHighlight();
    int FirstSelectedRow();

    ViewState m_state;
    SettingsStore& m_settings;
    CTrindelDoc* m_pDocument = nullptr;
    ViewHost* m_pHost;
    ScreenMetrics m_screen;
    bool m_bScreenFixed = false;
    std::unique_ptr<CachingCanvas> m_pCanvas;
    int m_nWheelDelta = 0;       // wheel movement not yet scrolled, in eighths of a degree
    std::unique_ptr<BackdropPicture> m_imgIllust;   // the backdrop picture, if any
    std::unique_ptr<CScrollOutline> m_pScrollOutline;
    // Each mouse event goes to these in turn until one takes it.
    std::vector<std::unique_ptr<CViewMouseController>> m_mouseControllers;
    CBackdropTracker* m_pBackdropTracker;   // the first of them
    std::unique_ptr<CTouchNavigator> m_pTouchNavigator;
};
