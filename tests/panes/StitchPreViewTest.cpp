/*
 * Drives the stitch preview pane by hand and checks what it shows and stores: its zoom, its step
 * counter and timers, and the pixels of its drawing. A fixture owns a settings store in a
 * temporary folder, one document and the current pane; the pane reads its zoom from the store and
 * its points from the document. Most tests fill the document, open a pane, advance it by calling
 * its timer or step method, force a repaint and then look at the image. Painting is compared both
 * with positions worked out by hand and with a plain reference drawing made by the fixture. The
 * final test leaves the stepping to the real timer.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>

#include "QtPrinters.h"
#include "document/TrindelDoc.h"
#include "panes/StitchPreView.h"
#include "platform/ResourceModule.h"
#include "platform/SettingsNames.h"
#include "platform/SettingsStore.h"
#include "resources/CommandIds.h"

// Readable colours in failure messages.
void PrintTo(const QColor& color, std::ostream* os)
{
    *os << "rgb(" << color.red() << ", " << color.green() << ", " << color.blue() << ")";
}

namespace {

// The colours a pane has before a test sets others: tests that never call SetThreadColor or
// SetBackgroundColor look for exactly these values in the drawing.
const QColor kThread(220, 64, 223);
const QColor kFabric(220, 240, 220);

// Keeps one document for the whole test while panes may come and go, so points and settings
// changed through one pane's test steps are still there for the next pane.
class PreviewPaneTest : public ::testing::Test {
protected:
    // Starts each test with an empty document and a stored zoom of 0.12. A test that wants another
    // zoom must store it before MakePane, because a pane that is already open does not pick it up.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_store = std::make_unique<SettingsStore>(SettingsStore::ForFolder(m_dir.path()));
        m_doc.m_header.wAutoWidth = 900;   // no narrowing: whole pixels are easy to predict
        StoreZoom(120);                    // 2 pixels per length step, 2.45 per width step
    }
    // Closing the pane writes its zoom to the store, so it has to go while the store and the
    // document still exist.
    void TearDown() override { m_pane.reset(); }

    // The setting is the zoom in thousandths: 120 stands for 0.12.
    void StoreZoom(int thousandths)
    {
        m_store->WriteProfileInt(settings::kSectionSettings, settings::kPreviewZoom, thousandths);
    }
    // Gives -1 when nothing is stored, a value no test stores as a zoom.
    int StoredZoom() const { return m_store->GetProfileInt(settings::kSectionSettings, settings::kPreviewZoom, -1); }

    // Opens a pane and paints it once, so that Drawing() can be examined straight away. The
    // returned reference is good until the next MakePane or m_pane.reset(). Failures are reported
    // with EXPECT because ASSERT needs a function that returns void.
    CStitchPreView& MakePane(QSize size = QSize(400, 200), bool withDocument = true)
    {
        // The new pane is built before the assignment destroys the old one, and the old one stores
        // its own zoom as it goes. A zoom stored just before this call therefore reaches the new
        // pane only because it is read during construction.
        m_pane = std::make_unique<CStitchPreView>(ResourceModule::Editor(), *m_store);
        if (withDocument)
            m_pane->SetDocumentSource([this] { return &m_doc; });
        // Floating makes the dock a window of its own, which can be shown and sized without a main
        // window around it.
        m_pane->setFloating(true);
        m_pane->resize(size);
        m_pane->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pane.get()));
        PaintNow();
        return *m_pane;
    }

    // x runs across the swing and y along the feed; the tests below call these width and length.
    void Add(int x, int y, int marker = kNoMarker)
    {
        CStitch* point = m_doc.AddPoint();
        point->m_nX = x;
        point->m_nY = y;
        point->m_nAttribute = marker;
    }

    // Lead-in 10, repeat 20 (Start at 10, Loop at 30), tail 10: at zoom 0.12 a
    // 400 x 200 pane fits 6 passes, and the sequence has 4 + 4 * 3 + 4 = 20 points
    // with the Start points at lengths 30, 50, 70, 90 and 110.
    void AddZigzag()
    {
        Add(0, 0);
        Add(10, 10, kStartMarker);
        Add(-10, 20);
        Add(10, 30, kLoopMarker);
        Add(0, 40);
    }

    // Sixty points zigzagging across the swing with a short feed, Start at 5, Loop at 40.
    void AddSatin()
    {
        // The width stays within -22 to 22, and i % 3 makes the feed step back at times: points 2
        // and 3 lie at lengths 3 and 1. Start falls at length 4 and Loop at length 21.
        for (int i = 0; i < 60; ++i)
            Add((i * 7) % 45 - 22, i / 2 + (i % 3), i == 5 ? kStartMarker : i == 40 ? kLoopMarker : kNoMarker);
    }

    // The paint procedure without shortcuts: a clean background, a line from each
    // of the first `steps` sequence points to the next, the needle guide on top.
    QImage StraightforwardDrawing(int steps, const QColor& thread, const QColor& fabric) const
    {
        // Passes and positions come from the same sewing functions the tests can call directly,
        // with the zoom and rectangle of the open pane. Comparing with this image thus tests how
        // the pane paints; the numbers in the landscape and portrait tests check where things lie.
        QImage image(m_pane->Drawing().size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        const QRect rect = m_pane->PaintRect();
        QPainter painter(&image);
        painter.fillRect(rect, fabric);
        const sewing::PaneLayout layout = sewing::LayoutForPane(rect.width(), rect.height());
        const sewing::PatternShape shape = sewing::ShapeOf(m_doc);
        const int passes = sewing::CountPasses(m_doc.Stitches(), shape, m_pane->Zoom(), layout);
        const std::vector<CStitch> sequence = sewing::BuildSewingSequence(m_doc.Stitches(), shape.spacing, passes);
        const auto map = [&](const CStitch& point) {
            const sewing::PanePoint p = sewing::MapSequencePoint(point.m_nX, point.m_nY, shape, m_pane->Zoom(), layout);
            return QPoint(p.x, p.y);
        };
        painter.setPen(QPen(thread, 1));
        // A thread of n points has n - 1 lines, so 50 steps give 49 lines and one step gives none.
        // More steps than the sequence has points draw the whole sequence, which lets a caller
        // pass a count such as 400 without knowing the length.
        for (int i = 1; i < std::min(steps, static_cast<int>(sequence.size())); ++i)
            painter.drawLine(map(sequence[size_t(i) - 1]), map(sequence[size_t(i)]));
        const bool light = sewing::NeedleGuideIsLight(fabric.red(), fabric.green(), fabric.blue());
        painter.setPen(QPen(light ? QColor(200, 200, 200) : QColor(Qt::black), 1));
        for (const sewing::Segment& segment : sewing::NeedleGuideSegments(m_pane->Zoom(), layout))
            painter.drawLine(segment.from.x, segment.from.y, segment.to.x, segment.to.y);
        return image;
    }

    void ExpectDrawing(const QImage& expected, const std::string& what) const
    {
        const QImage& actual = m_pane->Drawing();
        ASSERT_EQ(actual.size(), expected.size()) << what;
        int differ = 0;
        // The counter goes up at each differing pixel, but just the first three are reported one
        // by one; the check after the loops gives the total.
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                if (actual.pixel(x, y) != expected.pixel(x, y) && differ++ < 3)
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") differs from the straightforward drawing";
        EXPECT_EQ(differ, 0) << what;
    }

    // repaint() paints before it returns, whereas update() would wait for the event loop and leave
    // the old image for the next check.
    void PaintNow() { m_pane->widget()->repaint(); }
    // Stands in for one timeout of whichever timer is set, step or pause, without waiting for its
    // period.
    void Tick()
    {
        m_pane->OnTimer();
        PaintNow();
    }
    // Runs the step timer until the pass is complete; returns the number of steps.
    int PlayToEndOfPass()
    {
        // Timer 100 is the step timer; the loop ends when the pane changes to the pause timer 101
        // or stops. The limit of 10000 ends the loop if a pass never finishes, as happens with a
        // document that has no points.
        int ticks = 0;
        while (m_pane->TimerId() == 100 && ticks < 10000) {
            Tick();
            ++ticks;
        }
        return ticks;
    }

    QColor PixelAt(int x, int y) const { return QColor(m_pane->Drawing().pixel(x, y)); }
    // Some pixel within one pixel of (x, y) has the colour: rasterised lines may sit half a pixel off.
    bool NearPixel(int x, int y, const QColor& color) const
    {
        // The valid() test keeps the search inside the image when the point lies on its edge.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (m_pane->Drawing().valid(x + dx, y + dy) && PixelAt(x + dx, y + dy) == color)
                    return true;
        return false;
    }
    // Counts exact matches, so a pixel blended from thread and fabric would not be counted.
    int CountPixels(const QColor& color) const
    {
        int count = 0;
        const QImage& image = m_pane->Drawing();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += QColor(image.pixel(x, y)) == color;
        return count;
    }
    // The thread runs along the straight line between two pane points.
    void ExpectThreadAlong(QPoint from, QPoint to) const
    {
        // Samples the inside of the segment, away from its ends, where a neighbouring segment
        // could supply the thread colour.
        for (double t : {0.25, 0.5, 0.75}) {
            const int x = qRound(from.x() + (to.x() - from.x()) * t);
            const int y = qRound(from.y() + (to.y() - from.y()) * t);
            EXPECT_TRUE(NearPixel(x, y, kThread)) << "no thread near (" << x << ", " << y << ") on the segment from ("
                                                  << from.x() << ", " << from.y() << ") to (" << to.x() << ", "
                                                  << to.y() << ")";
        }
    }

    QTemporaryDir m_dir;
    std::unique_ptr<SettingsStore> m_store;
    CTrindelDoc m_doc;
    // Declared last so that it is destroyed first, as it uses the store and the document above it.
    std::unique_ptr<CStitchPreView> m_pane;
};

}  // namespace

TEST_F(PreviewPaneTest, CaptionGetsTheZoomAfterZoomOrPlay)
{
    // The factor in the caption is relative to a zoom of 0.04, so this pane begins at X 1.0. The
    // 0.06 stored further down gives 0.06 / 0.04 = 1.5.
    StoreZoom(40);
    CStitchPreView& pane = MakePane();
    const QString caption = ResourceModule::Editor().LoadString(156);
    // Opening a pane leaves the plain caption; the factor is added by the first zoom or Play.
    EXPECT_EQ(pane.windowTitle(), caption);
    pane.ZoomIn();
    EXPECT_EQ(pane.windowTitle(), caption + "   (  X 1.1 )");
    pane.ZoomOut();
    EXPECT_EQ(pane.windowTitle(), caption + "   (  X 1.0 )");
    StoreZoom(60);
    MakePane();
    m_pane->Play();
    EXPECT_EQ(m_pane->windowTitle(), caption + "   (  X 1.5 )");
}

TEST_F(PreviewPaneTest, ZoomIsReadFromTheSettingsAndStoredLimitedOnClose)
{
    // The zoom steps are uneven: five lead from 0.04 to 0.06, and at most three more reach 0.12. A
    // stored value outside 0.04 to 0.12 is used as it is while the pane is open, as 0.5 and 0.01
    // show, and is limited only when it is written back.
    const struct {
        int stored;          // -1: nothing stored
        int zoomIns;
        double zoom;         // after the zoom-ins
        bool canZoomIn;
        bool canZoomOut;
        int storedOnClose;
    } cases[] = {
        {-1, 0, 0.04, true, false, 40},
        {40, 5, 0.06, true, true, 60},
        {40, 8, 0.12, false, true, 120},
        {500, 0, 0.5, false, true, 120},
        {10, 0, 0.01, true, false, 40},
    };
    for (const auto& c : cases) {
        // Removes the zoom from SetUp and the one the previous case stored on closing; otherwise
        // the case with nothing stored would read an old value.
        m_store->User().clear();
        if (c.stored >= 0)
            StoreZoom(c.stored);
        CStitchPreView& pane = MakePane();
        for (int i = 0; i < c.zoomIns; ++i)
            pane.ZoomIn();
        EXPECT_NEAR(pane.Zoom(), c.zoom, 1e-9) << "stored " << c.stored;
        EXPECT_EQ(pane.CanZoomIn(), c.canZoomIn) << "stored " << c.stored;
        EXPECT_EQ(pane.CanZoomOut(), c.canZoomOut) << "stored " << c.stored;
        // Closing is what stores the zoom, so the pane must be gone before the store is read.
        m_pane.reset();
        EXPECT_EQ(StoredZoom(), c.storedOnClose) << "stored " << c.stored;
    }
}

TEST_F(PreviewPaneTest, SpeedSetsTheStepTimerOnlyWhilePlaying)
{
    AddZigzag();
    CStitchPreView& pane = MakePane();
    EXPECT_EQ(pane.TimerId(), 0);
    EXPECT_EQ(pane.Interval(), 120);
    pane.SetSpeed(0);
    EXPECT_EQ(pane.TimerId(), 0) << "a speed change must not start a stopped animation";
    EXPECT_EQ(pane.Interval(), 600);
    pane.Play();
    EXPECT_TRUE(pane.IsPlaying());
    EXPECT_EQ(pane.TimerId(), 100);
    EXPECT_EQ(pane.TimerPeriod(), 600);
    // A speed change while playing gives the running timer its new period at once and keeps its
    // id.
    pane.SetSpeed(100);
    EXPECT_EQ(pane.TimerId(), 100);
    EXPECT_EQ(pane.TimerPeriod(), 30);
    pane.StopAnimation();
    EXPECT_FALSE(pane.IsPlaying());
    EXPECT_EQ(pane.TimerId(), 0);
    EXPECT_EQ(pane.TimerPeriod(), 0);
}

TEST_F(PreviewPaneTest, PlayingShowsOnePointPerTickThenHoldsThePassForThreeSeconds)
{
    AddZigzag();
    CStitchPreView& pane = MakePane();
    pane.Play();
    // Play starts the timer but shows no point by itself; the first one comes with the first tick.
    EXPECT_EQ(pane.Step(), 0);
    Tick();
    EXPECT_EQ(pane.Step(), 1);
    EXPECT_EQ(CountPixels(kThread), 0) << "one point draws no thread yet";
    Tick();
    EXPECT_GT(CountPixels(kThread), 0);
    // The two ticks above belong to the pass too: 2 + 18 = 20 points.
    EXPECT_EQ(PlayToEndOfPass() + 2, 20) << "the pass ends with the 20th point";
    EXPECT_EQ(pane.Step(), 20);
    EXPECT_EQ(pane.TimerId(), 101);
    EXPECT_EQ(pane.TimerPeriod(), 3000);
    EXPECT_TRUE(pane.IsPlaying());
    const int threadPixels = CountPixels(kThread);

    // The pause is over: stepping again from the first point on a clean background.
    Tick();
    // The tick that ends the pause also shows the first point of the next pass, so the counter is
    // at 1 here and not at 0. That is why 1 is added to the ticks counted below.
    EXPECT_EQ(pane.TimerId(), 100);
    EXPECT_EQ(pane.TimerPeriod(), 120);
    EXPECT_EQ(pane.Step(), 1);
    EXPECT_EQ(CountPixels(kThread), 0) << "the finished pass stayed on the screen after the pause";
    EXPECT_EQ(PlayToEndOfPass() + 1, 20);
    // An equal count of thread pixels tells that the second pass drew as much thread as the first.
    EXPECT_EQ(CountPixels(kThread), threadPixels);
}

TEST_F(PreviewPaneTest, StepOnceWhilePlayingStopsTheTimerButTheEndOfPassStillPauses)
{
    AddZigzag();
    CStitchPreView& pane = MakePane();
    pane.Play();
    Tick();
    Tick();
    // A manual step during play stops the step timer but leaves the pane in its playing state.
    // That state is what makes the pause start at the end of the pass and the animation resume
    // after it.
    pane.StepOnce();
    PaintNow();
    EXPECT_EQ(pane.Step(), 3);
    EXPECT_EQ(pane.TimerId(), 0);
    EXPECT_TRUE(pane.IsPlaying());
    while (pane.Step() < 20) {
        EXPECT_EQ(pane.TimerId(), 0);
        pane.StepOnce();
        PaintNow();
    }
    EXPECT_EQ(pane.TimerId(), 101) << "the animation must run again by itself after the pause";
    Tick();
    EXPECT_EQ(pane.TimerId(), 100);
    EXPECT_EQ(pane.Step(), 1);
}

TEST_F(PreviewPaneTest, StepOnceWhenStoppedEndsThePassWithoutAPause)
{
    AddZigzag();
    CStitchPreView& pane = MakePane();
    // Five steps more than the 20 points of the sequence: when stopped, the counter runs past the
    // end, no pause timer starts and the pane does not begin to play.
    for (int i = 0; i < 25; ++i) {
        pane.StepOnce();
        PaintNow();
    }
    EXPECT_EQ(pane.Step(), 25);
    EXPECT_EQ(pane.TimerId(), 0);
    EXPECT_FALSE(pane.IsPlaying());
}

TEST_F(PreviewPaneTest, PlayAfterStopContinuesFromThePointShown)
{
    AddZigzag();
    CStitchPreView& pane = MakePane();
    pane.Play();
    for (int i = 0; i < 7; ++i)
        Tick();
    pane.StopAnimation();
    // Kept from before the repaint, so that the comparison shows the drawing survives being
    // painted again in the stopped state.
    const QImage stopped = pane.Drawing().copy();
    PaintNow();
    EXPECT_TRUE(pane.Drawing() == stopped) << "stopping must leave the drawing on the screen";
    pane.Play();
    EXPECT_EQ(pane.Step(), 7);
    Tick();
    EXPECT_EQ(pane.Step(), 8);
}

TEST_F(PreviewPaneTest, ResetAnimationClearsTheDrawing)
{
    AddZigzag();
    CStitchPreView& pane = MakePane();
    pane.Play();
    for (int i = 0; i < 7; ++i)
        Tick();
    pane.ResetAnimation();
    PaintNow();
    EXPECT_EQ(pane.Step(), 0);
    EXPECT_FALSE(pane.IsPlaying());
    EXPECT_EQ(pane.TimerId(), 0);
    EXPECT_EQ(CountPixels(kThread), 0);
    // A spot clear of the guide, where the bare fabric must show after the reset.
    EXPECT_EQ(PixelAt(200, 150), kFabric);
}

TEST_F(PreviewPaneTest, WithoutPointsOrDocumentTheTimerKeepsCounting)
{
    // The first round has a document without points, the second no document at all. With no
    // sequence there is no end of pass, so the step timer goes on and never gives way to the
    // pause.
    for (bool withDocument : {true, false}) {
        CStitchPreView& pane = MakePane(QSize(400, 200), withDocument);
        pane.StepOnce();
        EXPECT_EQ(pane.Step(), 0) << "StepOnce needs a point to show";
        pane.Play();
        for (int i = 0; i < 3; ++i)
            Tick();
        EXPECT_EQ(pane.Step(), 3);
        EXPECT_EQ(pane.TimerId(), 100);
        EXPECT_EQ(CountPixels(kThread), 0);
    }
    // Looks at the pane of the last round, the one without a document.
    EXPECT_EQ(PixelAt(200, 150), QColor(Qt::white)) << "without a document nothing is painted";
}

TEST_F(PreviewPaneTest, DirtyFlagIsClearedOnPaintAndSetOnResize)
{
    AddZigzag();
    CStitchPreView& pane = MakePane();
    m_doc.m_bPreviewDirty = 1;
    PaintNow();
    EXPECT_EQ(m_doc.m_bPreviewDirty, 0);
    pane.resize(300, 240);
    // The wait lets the event loop deliver the resize to the inner widget, whose width is what the
    // drawing follows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.widget()->width() == 300; }));
    // The resize asked for a repaint; until it comes the flag stays set.
    EXPECT_EQ(m_doc.m_bPreviewDirty, 1);
    PaintNow();
    EXPECT_EQ(m_doc.m_bPreviewDirty, 0);
}

TEST_F(PreviewPaneTest, PaintRectIsTheOuterRectangleGrownByOnePixel)
{
    CStitchPreView& pane = MakePane(QSize(400, 200));
    const QRect rect = pane.PaintRect();
    // One pixel is added on each side: 400 + 2 by 200 + 2.
    EXPECT_EQ(rect.size(), QSize(402, 202));
    EXPECT_EQ(rect.topLeft(), pane.widget()->mapFrom(&pane, QPoint(-1, -1)));
}

TEST_F(PreviewPaneTest, LandscapePassFollowsThePatternWithTheGuideBehindIt)
{
    AddZigzag();
    CStitchPreView& pane = MakePane(QSize(400, 200));
    // The rectangle is 202 pixels high, so the centre line is at y 101.
    const int y0 = pane.PaintRect().height() / 2;
    pane.Play();
    PlayToEndOfPass();
    ASSERT_EQ(pane.Step(), 20);

    // From 80 pixels in, to the right: x = 80 + 2 * length, y = y0 - 2.45 * width.
    const auto at = [&](int length, int width) { return QPoint(80 + 2 * length, y0 - int(width * 2.4545454545)); };
    // For example, at(10, 10) is x = 80 + 20 = 100 and y = 101 - 24 = 77, the 24.5 being cut to
    // 24. The pixel lost by cutting is within what NearPixel allows.
    ExpectThreadAlong(at(0, 0), at(10, 10));
    ExpectThreadAlong(at(10, 10), at(20, -10));
    ExpectThreadAlong(at(20, -10), at(30, 10));
    ExpectThreadAlong(at(30, 10), at(40, -10));   // pass 2 starts on the Loop of pass 1
    ExpectThreadAlong(at(120, -10), at(130, 10));
    ExpectThreadAlong(at(130, 10), at(140, 0));   // the tail of the last pass
    // The last point is at length 140, x 360; this looks around x 366.
    EXPECT_FALSE(NearPixel(at(143, 0).x(), y0, kThread)) << "thread drawn past the end of the pass";
    // At length 5 the thread is about 12 pixels above the centre line, so 40 pixels below it there
    // is just fabric.
    EXPECT_EQ(PixelAt(at(5, 0).x(), y0 + 40), kFabric);

    // The guide on a light fabric is black: the bar across the swing 66 pixels before
    // the first point, the centre mark, and the side bar along the negative width edge.
    const QColor black(Qt::black);
    // The bar stands at x = 80 - 66 = 14.
    for (int y = y0 - 52; y <= y0 + 52; y += 8)
        EXPECT_EQ(PixelAt(14, y), black) << "guide bar at y " << y;
    EXPECT_EQ(PixelAt(11, y0), black);
    EXPECT_EQ(PixelAt(21, y0), black);
    for (int x = 16; x <= 72; x += 8)
        EXPECT_EQ(PixelAt(x, y0 + 54), black) << "side bar at x " << x;
    // The same distance on the other side of the centre line, and then a point past the end of the
    // bar, must show fabric.
    EXPECT_EQ(PixelAt(16, y0 - 54), kFabric) << "the side bar is on the negative width side only";
    EXPECT_EQ(PixelAt(14, y0 + 60), kFabric);
}

TEST_F(PreviewPaneTest, PortraitPassRunsDownFromTheTopCentre)
{
    AddZigzag();
    CStitchPreView& pane = MakePane(QSize(200, 400));
    // The rectangle is 202 pixels wide, which puts the centre at x 101. The feed now runs down
    // from y 95, and positive width lies to the right.
    const int x0 = pane.PaintRect().width() / 2;
    // All 20 steps are taken before a single paint, so the whole pass has to appear at once.
    for (int i = 0; i < 20; ++i)
        pane.StepOnce();
    PaintNow();
    const auto at = [&](int length, int width) { return QPoint(x0 + int(width * 2.4545454545), 95 + 2 * length); };
    ExpectThreadAlong(at(0, 0), at(10, 10));
    ExpectThreadAlong(at(10, 10), at(20, -10));
    ExpectThreadAlong(at(130, 10), at(140, 0));
    // The guide: the bar across the swing 66 pixels above the first point, the side bar on its left.
    const QColor black(Qt::black);
    for (int dx = -50; dx <= 50; dx += 10)
        EXPECT_EQ(PixelAt(x0 + dx, 95 - 66), black) << "guide bar at dx " << dx;
    EXPECT_EQ(PixelAt(x0, 95 - 70 + 1), black);
    EXPECT_EQ(PixelAt(x0 - 54, 95 - 30), black);
    EXPECT_EQ(PixelAt(x0 + 54, 95 - 30), kFabric);
}

TEST_F(PreviewPaneTest, DarkFabricGetsALightGuide)
{
    AddZigzag();
    CStitchPreView& pane = MakePane(QSize(400, 200));
    pane.SetBackgroundColor(QColor(20, 20, 20));
    pane.StepOnce();
    PaintNow();
    // This point lies on the guide bar at x 14. The single step draws no thread, so nothing else
    // can colour it.
    EXPECT_EQ(PixelAt(14, pane.PaintRect().height() / 2 + 20), QColor(200, 200, 200));
}

// The growing thread that the step timer paints over the earlier drawing must
// look exactly like the first `steps` points walked from point to point on a
// clean background, with the needle guide on top.
TEST_F(PreviewPaneTest, StepPaintsMatchTheStraightforwardDrawing)
{
    StoreZoom(40);
    AddSatin();
    const QColor thread(30, 30, 160);
    // White is also the colour outside the painted rectangle, so the second round covers a fabric
    // that cannot be told from the clean background.
    for (const QColor& fabric : {kFabric, QColor(Qt::white)}) {
        CStitchPreView& pane = MakePane(QSize(520, 160));
        pane.SetBackgroundColor(fabric);
        pane.SetThreadColor(thread);
        PaintNow();
        pane.Play();
        for (int i = 0; i < 50; ++i)
            Tick();
        ExpectDrawing(StraightforwardDrawing(50, thread, fabric), "fabric " + fabric.name().toStdString() + ", 50 steps");
        // A new thread colour that arrives between a tick and its paint recolours the whole thread.
        pane.OnTimer();
        pane.SetThreadColor(kThread);
        PaintNow();
        ExpectDrawing(StraightforwardDrawing(51, kThread, fabric), "fabric " + fabric.name().toStdString() + ", recoloured");
        pane.SetThreadColor(thread);
        PaintNow();
        const int steps = 51 + PlayToEndOfPass();
        // Makes sure the pass is long enough for many paints on top of each other; a short one
        // would prove little.
        ASSERT_GT(steps, 300);
        ExpectDrawing(StraightforwardDrawing(steps, thread, fabric), "fabric " + fabric.name().toStdString() + ", whole pass");

        // The same pass shown in one paint after a reset.
        pane.ResetAnimation();
        PaintNow();
        // The pane is stopped after the reset, so these steps add up without a paint or a pause.
        // Stopping 7 short of the end compares an unfinished pass.
        for (int i = 0; i < steps - 7; ++i)
            pane.StepOnce();
        PaintNow();
        ExpectDrawing(StraightforwardDrawing(steps - 7, thread, fabric), "fabric " + fabric.name().toStdString() + ", one paint");
    }
}

// Whatever shapes the sequence changes, the next paint shows the new sequence.
TEST_F(PreviewPaneTest, DrawingFollowsEveryChangeOfPatternSettingsZoomAndSize)
{
    StoreZoom(40);
    AddSatin();
    // Each change touches one thing that shapes the sequence or its place in the pane. Moving
    // point 20, for instance, takes its width from -17 to -22. The Loop case clears the old marker
    // as well, so that the pattern still has one Loop, now at point 30.
    const struct {
        const char* what;
        std::function<void(CTrindelDoc&, CStitchPreView&)> change;
    } cases[] = {
        {"a point moved", [](CTrindelDoc& doc, CStitchPreView&) { doc.GetAt(20)->m_nX = -22; }},
        {"the Loop point moved", [](CTrindelDoc& doc, CStitchPreView&) {
             doc.GetAt(40)->m_nAttribute = kNoMarker;
             doc.GetAt(30)->m_nAttribute = kLoopMarker;
         }},
        {"spacing", [](CTrindelDoc& doc, CStitchPreView&) { doc.m_nSpacing = 12; }},
        {"auto width", [](CTrindelDoc& doc, CStitchPreView&) { doc.m_header.wAutoWidth = 450; }},
        {"auto length", [](CTrindelDoc& doc, CStitchPreView&) { doc.m_header.wAutoLength = 120; }},
        {"needle position", [](CTrindelDoc& doc, CStitchPreView&) { doc.m_header.byNeedlePosition = 1; }},
        {"stitch type", [](CTrindelDoc& doc, CStitchPreView&) { doc.m_header.byStitchType = 18; }},
        {"zoom", [](CTrindelDoc&, CStitchPreView& pane) { pane.ZoomIn(); }},
        {"pane size", [](CTrindelDoc&, CStitchPreView& pane) {
             pane.resize(560, 180);
             EXPECT_TRUE(QTest::qWaitFor([&] { return pane.widget()->width() == 560; }));
         }},
    };
    for (const auto& c : cases) {
        CStitchPreView& pane = MakePane(QSize(520, 160));
        // The pane is painted once with the old sequence before the change, so a drawing or
        // sequence kept from that paint would show up as a difference.
        for (int i = 0; i < 400; ++i)
            pane.StepOnce();
        PaintNow();
        c.change(m_doc, pane);
        m_doc.NotePointsChanged();   // what every change of the pattern or its settings does
        PaintNow();
        // The reference is drawn after the change and takes the new zoom, size and pattern from
        // the pane and the document.
        ExpectDrawing(StraightforwardDrawing(400, kThread, kFabric), c.what);
        // The document outlives the pane, so the pattern is built anew, with the width from SetUp,
        // before the next case.
        m_doc.OnNewDocument();
        m_doc.m_header.wAutoWidth = 900;
        AddSatin();
    }
}

TEST_F(PreviewPaneTest, ToolbarButtonStepsOnce)
{
    AddZigzag();
    CStitchPreView& pane = MakePane();
    QToolBar* toolbar = pane.ToolBar();
    ASSERT_EQ(toolbar->actions().size(), 1);
    QAction* step = toolbar->actions().front();
    EXPECT_EQ(step->data().toInt(), ids::ID_PREVW_STEP);
    EXPECT_FALSE(step->icon().isNull());
    EXPECT_TRUE(step->isEnabled());
    EXPECT_EQ(step->toolTip(), QStringLiteral("Next Stitch"));
    EXPECT_EQ(toolbar->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(toolbar->width(), pane.widget()->width());
    QWidget* button = toolbar->widgetForAction(step);
    ASSERT_NE(button, nullptr);
    // The bar is the pane's background with the button on it: no frame
    // around the button, no panel or line of the style's.
    EXPECT_EQ(button->pos(), QPoint(toolbar->style()->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, toolbar),
                                    (toolbar->height() - button->height()) / 2));
    // The button sits at the left end, so these three corners must show nothing but the bar's own
    // background.
    const QImage bar = toolbar->grab().toImage();
    for (const QPoint at : {QPoint(bar.width() - 1, 0), QPoint(bar.width() - 1, bar.height() - 1), QPoint(0, bar.height() - 1)})
        EXPECT_EQ(bar.pixelColor(at), toolbar->palette().color(QPalette::Window)) << at.x() << "," << at.y();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pane.Step(), 2);
}

TEST_F(PreviewPaneTest, TheRealStepTimerAdvancesTheAnimation)
{
    AddZigzag();
    CStitchPreView& pane = MakePane();
    pane.SetSpeed(100);
    pane.Play();
    // Waiting runs the event loop, which lets the timer fire every 30 milliseconds. The test asks
    // for at least 3 steps, since more than one can pass between two looks at the counter.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane.Step() >= 3; }, 5000)) << "the step timer did not fire";
    EXPECT_TRUE(pane.IsPlaying());
}
