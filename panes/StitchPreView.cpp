/*
 * Turns the active document's stitch points into a sewing sequence and plays it back as a growing
 * thread. Commands and timer ticks change only state such as the step, zoom and colours, then ask
 * for an update; the drawing itself happens in PaintProcedure when the client area paints. That
 * procedure rebuilds the sequence if its inputs changed, adds the missing thread to the backing
 * image and, at the last point, swaps the step timer for the pause timer if the animation is
 * playing. One QTimer serves both roles, told apart by m_nTimer.
 */
#include "StitchPreView.h"

#include <QAction>
#include <QIcon>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolBar>

#include "PaneToolBar.h"
#include "document/TrindelDoc.h"
#include "platform/DeferredSvgIconEngine.h"
#include "platform/SettingsNames.h"
#include "platform/SettingsStore.h"
#include "resources/CommandIds.h"

namespace {

constexpr int kCaptionId = 156;
constexpr int kStepButtonBitmap = 172;

}  // namespace

// The pane's client area. It shows the backing image and tells the pane of
// its paints and resizes; it never paints a background of its own.
class CStitchPreView::Client : public QWidget {
public:
    explicit Client(CStitchPreView* pane) : QWidget(pane), m_pPane(pane)
    {
        // Qt then skips erasing before a paint, which is sound because paintEvent copies the
        // backing image over the whole exposed rectangle.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The image has to be brought up to date first. PaintProcedure's painter on m_image has
        // ended by the time it returns, so the image can be read below.
        m_pPane->PaintProcedure();
        QPainter painter(this);
        painter.drawImage(event->rect(), m_pPane->m_image, event->rect());
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // ClientResized uses m_pToolBar, so the toolbar must exist before the client gets its
        // first resize event.
        m_pPane->ClientResized();
    }

private:
    CStitchPreView* m_pPane;
};

CStitchPreView::CStitchPreView(const ResourceModule& resources, SettingsStore& settings, QWidget* parent)
    : QDockWidget(parent),
      m_resources(resources),
      m_pSettings(&settings),
      m_dZoom(sewing::ZoomFromSetting(settings.GetProfileInt(
          QString::fromLatin1(settings::kSectionSettings), QString::fromLatin1(settings::kPreviewZoom),
          sewing::kDefaultZoomSetting)))
{
    setObjectName(QStringLiteral("StitchPreView"));
    setWindowTitle(m_resources.LoadString(kCaptionId));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);

    m_pClient = new Client(this);
    setWidget(m_pClient);
    // Reached by Tab like the view and the list, and named for screen readers.
    m_pClient->setAccessibleName(windowTitle());
    m_pClient->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_pClient);

    // The step button works on the pane alone: it is always enabled and never goes through the frame.
    m_pToolBar = new CPaneToolBar(m_pClient);
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setIconSize(QSize(16, 16));
    QAction* step = m_pToolBar->addAction(DeferredSvgIconEngine::Icon(m_resources.ResourcePath(ResourceType::Bitmap, kStepButtonBitmap)),
                                          m_resources.TooltipTitle(ids::ID_PREVW_STEP));
    step->setData(ids::ID_PREVW_STEP);
    step->setToolTip(m_resources.TooltipTitle(ids::ID_PREVW_STEP));
    step->setStatusTip(m_resources.Prompt(ids::ID_PREVW_STEP));
    connect(step, &QAction::triggered, this, &CStitchPreView::StepOnce);

    connect(&m_timer, &QTimer::timeout, this, &CStitchPreView::OnTimer);
    resize(200, 200);
}

CStitchPreView::~CStitchPreView()
{
    KillTimer();
    // The zoom is written only here; until then a change lives in m_dZoom alone.
    m_pSettings->WriteProfileInt(QString::fromLatin1(settings::kSectionSettings),
                                 QString::fromLatin1(settings::kPreviewZoom), sewing::ZoomToSetting(m_dZoom));
}

void CStitchPreView::SetDocumentSource(std::function<CTrindelDoc*()> source)
{
    m_documentSource = std::move(source);
}

CTrindelDoc* CStitchPreView::ActiveDocument() const
{
    return m_documentSource ? m_documentSource() : nullptr;
}

// --- Commands ----------------------------------------------------------------

void CStitchPreView::Play()
{
    KillTimer();
    m_bPlaying = true;
    StartTimer(sewing::kStepTimer, m_nInterval);
    RefreshCaption();
}

void CStitchPreView::StopAnimation()
{
    KillTimer();
    m_bPlaying = false;
}

// While stopped this only stores the interval, which the next Play uses. During the end pause it
// brings the step timer back early; the step then runs past the end, and PaintProcedure caps it
// and starts a new pause.
void CStitchPreView::SetSpeed(int pos)
{
    KillTimer();
    m_nInterval = sewing::IntervalForSpeed(pos);
    if (m_bPlaying)
        StartTimer(sewing::kStepTimer, m_nInterval);
}

void CStitchPreView::ZoomIn()
{
    m_dZoom = sewing::ZoomIn(m_dZoom);
    RefreshCaption();
    Repaint();
}

void CStitchPreView::ZoomOut()
{
    m_dZoom = sewing::ZoomOut(m_dZoom);
    RefreshCaption();
    Repaint();
}

bool CStitchPreView::CanZoomIn() const
{
    return sewing::CanZoomIn(m_dZoom);
}

bool CStitchPreView::CanZoomOut() const
{
    return sewing::CanZoomOut(m_dZoom);
}

void CStitchPreView::SetThreadColor(const QColor& color)
{
    m_clrThread = color;
    Repaint();
}

void CStitchPreView::SetBackgroundColor(const QColor& color)
{
    m_clrBackground = color;
    Repaint();
}

// Leaves m_bPlaying as it is, so a later SetSpeed starts the timer again if the pane was playing.
void CStitchPreView::StepOnce()
{
    KillTimer();
    const CTrindelDoc* doc = ActiveDocument();
    if (doc == nullptr || doc->GetCount() == 0)
        return;
    ++m_nStep;
    Repaint();
}

void CStitchPreView::ResetAnimation()
{
    KillTimer();
    m_bPlaying = false;
    m_nStep = 0;
    Repaint();
}

// --- Timers ------------------------------------------------------------------

void CStitchPreView::OnTimer()
{
    if (m_nTimer == sewing::kPauseTimer) {
        KillTimer();
        StartTimer(sewing::kStepTimer, m_nInterval);
        // Zero here becomes 1 below, so the new round opens with its first point on a freshly
        // filled background.
        m_nStep = 0;
        m_bRedrawAll = true;
    } else {
        // This paint draws over what is already there.
        m_bRedrawAll = false;
    }
    ++m_nStep;
    Repaint();
}

// Starting a running QTimer restarts it, so the two roles can never run at once.
void CStitchPreView::StartTimer(int id, int milliseconds)
{
    m_timer.start(milliseconds);
    m_nTimer = id;
}

void CStitchPreView::KillTimer()
{
    m_timer.stop();
    m_nTimer = 0;
}

int CStitchPreView::TimerPeriod() const
{
    return m_timer.isActive() ? m_timer.interval() : 0;
}

// --- Window ------------------------------------------------------------------

void CStitchPreView::RefreshCaption()
{
    // Built from the resource text each time, so that zoom suffixes do not pile up in the title.
    setWindowTitle(m_resources.LoadString(kCaptionId) + QString::fromStdString(sewing::ZoomCaptionSuffix(m_dZoom)));
}

void CStitchPreView::Repaint()
{
    // Only queues a paint. Several calls before the event loop turns may end in one paint, so
    // callers must not expect the image to have changed on return.
    m_pClient->update();
}

QRect CStitchPreView::PaintRect() const
{
    // With a 200 by 200 pane whose client starts 20 pixels down, this is (0, -20) sized 200 by
    // 200, and the result is (-1, -21) sized 202 by 202.
    const QRect outer(m_pClient->mapFrom(this, QPoint(0, 0)), size());
    return outer.adjusted(-1, -1, 1, 1);
}

void CStitchPreView::ClientResized()
{
    m_pToolBar->setGeometry(0, 0, m_pClient->width(), m_pToolBar->sizeHint().height());
    // A new surface starts white, as a window does before anything is painted on it.
    m_image = QImage(m_pClient->size(), QImage::Format_RGB32);
    m_image.fill(Qt::white);
    if (CTrindelDoc* doc = ActiveDocument()) {
        // The white probe in PaintProcedure cannot see a small image, so the flag makes sure the
        // new surface is filled.
        doc->m_bPreviewDirty = 1;
        Repaint();
    }
}

// --- Drawing -----------------------------------------------------------------

void CStitchPreView::PaintProcedure()
{
    const QRect rect = PaintRect();
    CTrindelDoc* doc = ActiveDocument();
    if (doc == nullptr || m_image.isNull())
        return;
    // Something else painted over the drawing (or nothing was ever drawn): start clean.
    const QPoint probe(100, 100);
    // The valid() check matters when the client is 100 pixels or less in either direction: the
    // probe lies outside and tells nothing.
    if (m_image.valid(probe) && m_image.pixel(probe) == qRgb(255, 255, 255))
        m_bRedrawAll = true;
    const bool dirty = doc->m_bPreviewDirty != 0;
    // Taken and cleared before the early returns, so a change is used up by one fill even while no
    // step is shown.
    doc->m_bPreviewDirty = 0;

    QPainter painter(&m_image);
    if (m_bRedrawAll || dirty) {
        painter.fillRect(rect, m_clrBackground);
        // The fill wiped the thread, so DrawThread must start again from the first point.
        m_nDrawnPoints = 0;
    }
    if (m_nStep <= 0)
        return;
    // Every later paint that does not come from the step timer starts from a clean background.
    m_bRedrawAll = true;
    if (doc->GetCount() == 0)
        return;

    // The layout follows the pane's outer rectangle, not the client, so it has to match the
    // rectangle filled above.
    const sewing::PaneLayout layout = sewing::LayoutForPane(rect.width(), rect.height());
    UpdateSequence(*doc, layout);
    // The step may exceed the sequence, for instance after a zoom shortens it: step 12 with 10
    // points shows 10.
    const int shown = std::min(m_nStep, static_cast<int>(m_sequence.size()));
    DrawThread(painter, shown);
    DrawNeedleGuide(painter, layout);

    if (shown == static_cast<int>(m_sequence.size())) {
        KillTimer();
        if (m_bPlaying)
            StartTimer(sewing::kPauseTimer, sewing::kPauseInterval);
    }
}

void CStitchPreView::UpdateSequence(const CTrindelDoc& doc, const sewing::PaneLayout& layout)
{
    SequenceKey key;
    key.document = &doc;
    key.revision = doc.Revision();
    key.shape = sewing::ShapeOf(doc);
    key.zoom = m_dZoom;
    key.width = layout.width;
    key.height = layout.height;
    // The default key has no document and a width of -1, so the first call always gets past this
    // test.
    if (key == m_key)
        return;

    const int passes = sewing::CountPasses(doc.Stitches(), key.shape, m_dZoom, layout);
    m_sequence = sewing::BuildSewingSequence(doc.Stitches(), key.shape.spacing, passes);
    m_segments.clear();
    m_segments.reserve(m_sequence.size());
    QPoint previous;
    for (size_t i = 0; i < m_sequence.size(); ++i) {
        const CStitch& point = m_sequence[i];
        const sewing::PanePoint p = sewing::MapSequencePoint(point.m_nX, point.m_nY, key.shape, m_dZoom, layout);
        const QPoint current(p.x, p.y);
        // The first point has no predecessor, so n points give n - 1 segments.
        if (i > 0)
            m_segments.emplace_back(previous, current);
        previous = current;
    }
    m_key = std::move(key);
    // Tells DrawThread that its count of drawn points belongs to an older sequence.
    ++m_nSequenceBuild;
}

// The thread drawn so far since the last fill is still on the image, under a
// needle guide that is drawn again after it; drawing only the new segments
// therefore gives the same pixels as drawing the whole walk again.
void CStitchPreView::DrawThread(QPainter& painter, int shown)
{
    // Points drawn from another build or in another colour do not count, so the whole thread is
    // drawn again.
    if (m_nDrawnBuild != m_nSequenceBuild || m_clrDrawn != m_clrThread)
        m_nDrawnPoints = 0;
    m_nDrawnBuild = m_nSequenceBuild;
    m_clrDrawn = m_clrThread;
    if (shown <= m_nDrawnPoints)
        return;
    // Separate lines, not a polyline: a polyline leaves out some corner pixels
    // that the walk from point to point draws.
    const int first = std::max(m_nDrawnPoints - 1, 0);
    if (shown - 1 > first) {
        painter.setPen(QPen(m_clrThread, 1));
        // With 5 points drawn and 6 to show, first is 4 and the count is 6 - 1 - 4 = 1: segment 4,
        // which joins points 4 and 5. A single point has no segment and draws nothing.
        painter.drawLines(m_segments.data() + first, shown - 1 - first);
    }
    m_nDrawnPoints = shown;
}

// Must run after DrawThread on each paint, since new segments may cross the guide and would
// otherwise cover it. The pen is light grey or black depending on the background colour.
void CStitchPreView::DrawNeedleGuide(QPainter& painter, const sewing::PaneLayout& layout)
{
    const bool light = sewing::NeedleGuideIsLight(m_clrBackground.red(), m_clrBackground.green(), m_clrBackground.blue());
    painter.setPen(QPen(light ? QColor(200, 200, 200) : QColor(Qt::black), 1));
    for (const sewing::Segment& segment : sewing::NeedleGuideSegments(m_dZoom, layout))
        painter.drawLine(segment.from.x, segment.from.y, segment.to.x, segment.to.y);
}
