#include "TrindelView.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cstdlib>

#include "BackdropPicture.h"
#include "BackdropTracker.h"
#include "CachingCanvas.h"
#include "PointMover.h"
#include "PointPlacer.h"
#include "ScrollOutline.h"
#include "TouchNavigator.h"
#include "ZoomLadder.h"
#include "document/TrindelDoc.h"
#include "platform/SettingsNames.h"
#include "platform/SettingsStore.h"
#include "resources/CommandIds.h"

namespace {

constexpr int kWheelDelta = 120;   // one notch of the wheel

ViewHost& NullViewHost()
{
    static ViewHost host;
    return host;
}

// One wheel notch scrolls the platform's number of wheel lines, at most a page.
int WheelStep(const QScrollBar& bar, int pageStep)
{
    return std::min(QApplication::wheelScrollLines() * bar.singleStep(), pageStep);
}

}  // namespace

CTrindelView::CTrindelView(SettingsStore& settings, QWidget* parent)
    : QAbstractScrollArea(parent), m_settings(settings), m_pHost(&NullViewHost()),
      m_pCanvas(std::make_unique<CachingCanvas>()),
      m_pScrollOutline(std::make_unique<CScrollOutline>(*viewport(), m_state)),
      m_pTouchNavigator(std::make_unique<CTouchNavigator>(*this))
{
    // Mouse events go to these in this order; the first that takes one keeps it.
    auto tracker = std::make_unique<CBackdropTracker>(*this, m_state);
    m_pBackdropTracker = tracker.get();
    m_mouseControllers.push_back(std::move(tracker));
    m_mouseControllers.push_back(std::make_unique<CPointMover>(*this, m_state));
    m_mouseControllers.push_back(std::make_unique<CPointPlacer>(*this, m_state));
    // A stored zoom outside the ladder (a damaged setting) would leave the
    // view without a usable scale; it is brought into range.
    m_state.m_dZoomFactor = zoomladder::ClampCustomZoom(zoomladder::ZoomFromSetting(
        settings.GetProfileInt(settings::kSectionSettings, settings::kLatestZoom, 10)));
    m_state.m_dCustomZoom = zoomladder::ClampCustomZoom(zoomladder::ZoomFromSetting(
        settings.GetProfileInt(settings::kSectionSettings, settings::kCustomZoom, 10)));
    ResetViewState();

    m_screen = ScreenMetrics::ForWidget(*this);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    // The cursor shows what a press on the backdrop's frame would do.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // The right button moves points; it opens no menu here or in the frame.
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollAction(Qt::Horizontal, action); });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int action) { OnScrollAction(Qt::Vertical, action); });
    m_pScrollOutline->Watch(*horizontalScrollBar());
    m_pScrollOutline->Watch(*verticalScrollBar());
    UpdateScrollBars();
}

CTrindelView::~CTrindelView()
{
    m_settings.WriteProfileInt(settings::kSectionSettings, settings::kLatestZoom,
                               zoomladder::ZoomToSetting(m_state.m_dZoomFactor));
    m_settings.WriteProfileInt(settings::kSectionSettings, settings::kCustomZoom,
                               zoomladder::ZoomToSetting(m_state.m_dCustomZoom));
    ResetViewState();
}

void CTrindelView::SetDocument(CTrindelDoc* document)
{
    m_pDocument = document;
    UpdateAllViews();
}

void CTrindelView::SetHost(ViewHost* host)
{
    m_pHost = host ? host : &NullViewHost();
}

void CTrindelView::SetScreenMetrics(const ScreenMetrics& metrics)
{
    m_screen = metrics;
    m_bScreenFixed = true;
    OnInitialUpdate();
    UpdateAllViews();
}

ViewGeometry CTrindelView::PrepareEditDC() const
{
    return ViewGeometry(m_state.m_dZoomFactor, m_screen);
}

QPoint CTrindelView::ScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

int CTrindelView::WidthFromLogical(int y) const
{
    return PrepareEditDC().WidthFromLogical(y);
}

int CTrindelView::LengthFromLogical(int x) const
{
    return PrepareEditDC().LengthFromLogical(x);
}

CTrindelView::PatternPosition CTrindelView::PatternPositionAt(QPoint client) const
{
    const QPoint logical = PrepareEditDC().FromClient(client, ScrollPosition());
    return {WidthFromLogical(logical.y()), LengthFromLogical(logical.x())};
}

void CTrindelView::ResetViewState(ViewReset reason)
{
    if (reason == ViewReset::NewPattern) {
        m_pBackdropTracker->CancelTracking();
        DropBackdrop();
        m_pScrollOutline->Reset();
    }
    m_state.m_bInsertMode = false;
    m_state.m_nInsertPos = 0;
    m_state.m_bNoShift = false;
    m_state.m_bMoveMode = false;
    m_state.m_bSpaceLine = false;
    m_state.m_bHighlight = false;
    m_state.m_nHighlightKey = 0;
    m_state.m_nAnchorMm = 161;
    m_state.m_nMiddleWidth = 0;
}

void CTrindelView::UpdateScrollBars()
{
    const ViewGeometry geometry = PrepareEditDC();
    const QSize total = geometry.TotalPixelSize();
    const QSize line = geometry.LinePixelSize();
    const QSize client = viewport()->size();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    horizontal->setRange(0, std::max(0, total.width() - client.width()));
    horizontal->setPageStep(client.width());
    horizontal->setSingleStep(line.width());
    vertical->setRange(0, std::max(0, total.height() - client.height()));
    vertical->setPageStep(client.height());
    vertical->setSingleStep(line.height());
}

void CTrindelView::OnInitialUpdate()
{
    // The window follows the screen it is on unless the metrics were fixed.
    if (!m_bScreenFixed)
        m_screen = ScreenMetrics::ForWidget(*this);
    UpdateScrollBars();
    horizontalScrollBar()->setValue(PrepareEditDC().ScrollForAnchor(m_state.m_nAnchorMm));
    ScrollToMiddle(m_state.m_nMiddleWidth);
}

void CTrindelView::SaveAnchor()
{
    m_state.m_nAnchorMm = PrepareEditDC().AnchorForScroll(horizontalScrollBar()->value());
}

// The width position at the view's vertical middle, for a client area of the
// height the scroll bar was last set up for. While the whole drawing fits,
// nothing was scrolled: the position kept last still stands.
int CTrindelView::MiddleWidth() const
{
    const QScrollBar* vertical = verticalScrollBar();
    if (vertical->maximum() <= 0)
        return m_state.m_nMiddleWidth;
    return PrepareEditDC().MiddleForScroll(vertical->value(), vertical->pageStep());
}

void CTrindelView::ScrollToMiddle(int middle)
{
    verticalScrollBar()->setValue(PrepareEditDC().ScrollForMiddle(middle, viewport()->height()));
}

// Every change of the view's state or of the pattern it shows comes here, so
// this is also where the ribbon learns that its states may have changed.
void CTrindelView::UpdateAllViews()
{
    viewport()->update();
    CommandStatesChanged();
}

// A click in the shaft scrolls by the view's page size (10 mm across, 2 mm
// down), not by a client area; the thumb still shows the client's share.
void CTrindelView::OnScrollAction(Qt::Orientation orientation, int action)
{
    if (action != QAbstractSlider::SliderPageStepAdd && action != QAbstractSlider::SliderPageStepSub)
        return;
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    const QSize page = PrepareEditDC().PagePixelSize();
    const int step = orientation == Qt::Horizontal ? page.width() : page.height();
    bar->setSliderPosition(bar->value() + (action == QAbstractSlider::SliderPageStepAdd ? step : -step));
}

// What was at the middle of the view stays there; the left edge stays anyway.
void CTrindelView::resizeEvent(QResizeEvent* event)
{
    const int middle = MiddleWidth();
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    ScrollToMiddle(middle);
}

void CTrindelView::scrollContentsBy(int, int)
{
    viewport()->update();
}

// The wheel scrolls the vertical bar when there is one to scroll, the
// horizontal one otherwise; tilting scrolls horizontally. It also ends a point
// move (the next button release then only resets the move) and shows only the
// backdrop's frame until it has been still for a moment.
void CTrindelView::wheelEvent(QWheelEvent* event)
{
    m_pScrollOutline->OnWheel();
    m_state.m_bDragging = false;
    const QPoint delta = event->angleDelta();
    const QSize page = PrepareEditDC().PagePixelSize();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    const bool tilt = std::abs(delta.x()) > std::abs(delta.y());
    // Fine-grained wheels send fractions of a notch; they add up to whole ones.
    m_nWheelDelta += tilt ? delta.x() : delta.y();
    const int notches = m_nWheelDelta / kWheelDelta;
    m_nWheelDelta -= notches * kWheelDelta;
    event->accept();
    if (notches == 0)
        return;
    if (!tilt && vertical->maximum() > 0)
        vertical->setValue(vertical->value() - notches * WheelStep(*vertical, page.height()));
    else
        horizontal->setValue(horizontal->value() - notches * WheelStep(*horizontal, page.width()));
}

void CTrindelView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    m_pCanvas->Begin(painter, viewport()->size());
    OnDraw(*m_pCanvas, viewport()->size());
    m_pCanvas->End();
}

QImage CTrindelView::RenderToImage()
{
    QImage image(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    RenderInto(image);
    return image;
}

void CTrindelView::RenderInto(QImage& image)
{
    if (image.isNull())
        return;
    QPainter painter(&image);
    m_pCanvas->Begin(painter, image.size());
    OnDraw(*m_pCanvas, image.size());
    m_pCanvas->End();
}

bool CTrindelView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return m_pTouchNavigator->HandleTouch(*static_cast<QTouchEvent*>(event));
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}
