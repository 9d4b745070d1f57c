/*
 * Drives one view through commands, settings, touch and wheel events, then checks its zoom, scroll
 * bars and modes. The tests share the fixture's view, its settings store and the fields reached by
 * State(). MakeView reads the stored zooms and the end of a view writes them, so a test that
 * plants a value destroys the old view first and builds a new one afterwards. Sizes are counted in
 * pixels, 4 to a millimetre at zoom 1, or in millimetres that do not depend on the zoom.
 */
#include <QApplication>
#include <QPaintEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTouchEvent>
#include <QWheelEvent>
#include <memory>

#include "ViewFixture.h"
#include "platform/SettingsNames.h"
#include "resources/CommandIds.h"
#include "view/ZoomLadder.h"

namespace {

using CTrindelViewTest = ViewFixture;

// Asks for a command's state in two steps: enabled starts as "the view handles this id", then the
// update handler may change it. A command without an update handler keeps that first answer, so
// the order of the two calls matters.
CommandState Update(CTrindelView& view, int id)
{
    CommandState state;
    state.enabled = view.HasCommand(id);
    view.OnUpdateCommand(id, state);
    return state;
}

// The left edge of the visible area in millimetres of the zoom-1 drawing.
double LeftEdgeMm(const CTrindelView& view)
{
    const ViewGeometry geometry = view.PrepareEditDC();
    // One millimetre is 10 logical units times the zoom, and a pixel is 2.5 units. With the scroll
    // bar at 644 and zoom 1, the edge lies 1610 units from the window origin, which gives 161 mm.
    const int logical = geometry.FromClient(QPoint(0, 0), view.ScrollPosition()).x();
    return (logical - geometry.WindowOrigin().x()) / TrindelViewProbe::State(view).m_dZoomFactor / 10.0;
}

TEST_F(CTrindelViewTest, ZoomsComeFromTheSettingsAndGoBackAtTheEnd)
{
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 1.0);   // nothing stored yet
    EXPECT_DOUBLE_EQ(State().m_dCustomZoom, 1.0);
    State().m_dZoomFactor = 1.2;
    State().m_dCustomZoom = 2.4;
    view.reset();
    // A zoom is stored as an integer, ten times the factor, so 1.2 becomes 12. The default of 0
    // would show up here if nothing had been written.
    EXPECT_EQ(settings.GetProfileInt(settings::kSectionSettings, settings::kLatestZoom, 0), 12);
    EXPECT_EQ(settings.GetProfileInt(settings::kSectionSettings, settings::kCustomZoom, 0), 24);

    // The latest zoom alone is replaced. The 24 written by the first view stays, which shows that
    // the two values are read independently.
    settings.WriteProfileInt(settings::kSectionSettings, settings::kLatestZoom, 26);
    view = MakeView();
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 2.6);
    EXPECT_DOUBLE_EQ(State().m_dCustomZoom, 2.4);
}

TEST_F(CTrindelViewTest, ADamagedStoredZoomIsBroughtIntoRange)
{
    // The fixture's own view has to end before the first value is planted, because its end would
    // overwrite that value with 10.
    view.reset();
    for (const auto& [stored, zoom] :
         std::vector<std::pair<int, double>>{{0, 0.7}, {-5, 0.7}, {-2147483647, 0.7}, {900, 5.0}}) {
        // Both keys get the same value: 0 and the negative ones come up to 0.7, and 900, which
        // stands for 90.0, comes down to 5.0. The huge negative number must not wrap round to a
        // large zoom.
        settings.WriteProfileInt(settings::kSectionSettings, settings::kLatestZoom, stored);
        settings.WriteProfileInt(settings::kSectionSettings, settings::kCustomZoom, stored);
        view = MakeView();
        EXPECT_DOUBLE_EQ(State().m_dZoomFactor, zoom) << stored;
        EXPECT_DOUBLE_EQ(State().m_dCustomZoom, zoom) << stored;
        // Ending the view here triggers the write that is checked next, and leaves no old view
        // that could overwrite the next planted value.
        view.reset();
        EXPECT_EQ(settings.GetProfileInt(settings::kSectionSettings, settings::kCustomZoom, 0),
                  zoomladder::ZoomToSetting(zoom))
            << "written back in range";
    }
}

TEST_F(CTrindelViewTest, FifteenZoomInsReachFiveAndDisableTheCommand)
{
    for (int i = 0; i < 15; ++i) {
        // Checked before every step, so the command has to stay enabled up to and including the
        // fifteenth step and may go off only once 5.0 is reached.
        ASSERT_TRUE(Update(*view, ids::ID_VIEW_ZOOMIN).enabled) << i;
        view->OnCommand(ids::ID_VIEW_ZOOMIN);
    }
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 5.0);
    EXPECT_FALSE(Update(*view, ids::ID_VIEW_ZOOMIN).enabled);
    EXPECT_TRUE(Update(*view, ids::ID_VIEW_ZOOMOUT).enabled);
}

TEST_F(CTrindelViewTest, ThreeZoomOutsReachZeroPointSevenAndDisableTheCommand)
{
    // Starts from the default zoom of 1.0, so three steps lead to the lower end of the ladder.
    // There the opposite command must still be available.
    for (int i = 0; i < 3; ++i)
        view->OnCommand(ids::ID_VIEW_ZOOMOUT);
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 0.7);
    EXPECT_FALSE(Update(*view, ids::ID_VIEW_ZOOMOUT).enabled);
    EXPECT_TRUE(Update(*view, ids::ID_VIEW_ZOOMIN).enabled);
}

TEST_F(CTrindelViewTest, CustomSizeReturnsToTheStoredZoom)
{
    SetZoom(2.4);
    view->OnCommand(ids::ID_ZOOM_STORESIZE);
    // Moves away from 2.4, so that returning to it can come only from the value stored by the
    // command before.
    SetZoom(1.0);
    view->OnCommand(ids::ID_VIEW_MYSIZE);
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 2.4);
    SetZoom(1.0);
    view->OnCommand(ids::ID_VIEW_MYSIZE_RETURN);   // the unnamed command does the same
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 2.4);

    view.reset();
    // Written after the view's end, which has just stored 24 under this key. 80 stands for 8.0,
    // above the range, so the new view must bring it down to 5.0 before the command uses it.
    settings.WriteProfileInt(settings::kSectionSettings, settings::kCustomZoom, 80);
    view = MakeView();
    view->OnCommand(ids::ID_VIEW_MYSIZE);
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 5.0);
}

TEST_F(CTrindelViewTest, ViewTabCommandsAndTheirStates)
{
    for (int id : {ids::ID_VIEW_ZOOMIN, ids::ID_VIEW_ZOOMOUT, ids::ID_VIEW_MYSIZE, ids::ID_VIEW_MYSIZE_RETURN,
                   ids::ID_ZOOM_STORESIZE, ids::ID_CHECK_STNUM, ids::ID_CHECK_GRID})
        EXPECT_TRUE(view->HasCommand(id)) << id;
    EXPECT_FALSE(view->HasCommand(ids::ID_FILE_OPEN));
    // Custom size and Set Custom have no update handler: enabled because handled.
    CommandState state;
    // The return value tells whether an update handler exists. False leaves the state as the
    // caller prepared it, which is why Update fills in enabled first.
    EXPECT_FALSE(view->OnUpdateCommand(ids::ID_VIEW_MYSIZE, state));
    EXPECT_FALSE(view->OnUpdateCommand(ids::ID_ZOOM_STORESIZE, state));

    EXPECT_TRUE(Update(*view, ids::ID_CHECK_GRID).checked);
    EXPECT_TRUE(Update(*view, ids::ID_CHECK_STNUM).checked);
    view->OnCommand(ids::ID_CHECK_GRID);
    view->OnCommand(ids::ID_CHECK_STNUM);
    // Both switches start on, and a command flips its switch: one call turns it off, and a second
    // call turns the grid on again. The check marks must follow the fields.
    EXPECT_FALSE(State().m_bShowGrid);
    EXPECT_FALSE(State().m_bShowNumbers);
    EXPECT_FALSE(Update(*view, ids::ID_CHECK_GRID).checked);
    EXPECT_FALSE(Update(*view, ids::ID_CHECK_STNUM).checked);
    view->OnCommand(ids::ID_CHECK_GRID);
    EXPECT_TRUE(State().m_bShowGrid);
}

TEST_F(CTrindelViewTest, InitialUpdateSetsTheScrollableAreaAndTheAnchoredPosition)
{
    QScrollBar* horizontal = view->horizontalScrollBar();
    // The whole drawing is 13044 pixels wide at zoom 1. The maximum leaves out one viewport width,
    // so the last position shows the right end of the drawing and nothing beyond it.
    EXPECT_EQ(horizontal->maximum(), 13044 - view->viewport()->width());
    EXPECT_EQ(horizontal->value(), 644);   // 161 mm at 4 pixels per mm
    EXPECT_EQ(horizontal->singleStep(), 20);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);   // 400 pixels high, the client area is taller
    // A shaft click moves by 10 mm, not by a client area.
    horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(horizontal->value(), 684);
    SetZoom(2.0);
    // Twice the zoom makes the drawing 800 pixels high, more than the view, so a vertical range
    // appears.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 800 - view->viewport()->height());
}

TEST_F(CTrindelViewTest, ZoomingKeepsTheLeftEdgeWithin10Mm)
{
    QScrollBar* horizontal = view->horizontalScrollBar();
    // These are 161 mm, 500 mm and 1329.25 mm at zoom 1. The last one does not fall on a whole
    // millimetre, so rounding in the anchor has something to act on.
    for (int start : {644, 2000, 5317}) {
        SetZoom(1.0);
        horizontal->setValue(start);
        double before = LeftEdgeMm(*view);
        for (int i = 0; i < 6; ++i) {
            view->OnCommand(ids::ID_VIEW_ZOOMIN);
            const double after = LeftEdgeMm(*view);
            EXPECT_NEAR(after, before, 10.0) << "from " << start << " at zoom " << State().m_dZoomFactor;
            // The next step is measured against this one and not against the start, so the 10 mm
            // are allowed per zoom step.
            before = after;
        }
        view->OnCommand(ids::ID_VIEW_ZOOMOUT);
        EXPECT_NEAR(LeftEdgeMm(*view), before, 10.0);
    }
    // The start anchor is 161, so a remainder of 0 shows that zooming has set a new anchor in
    // whole tens of millimetres.
    EXPECT_EQ(State().m_nAnchorMm % 10, 0);
}

// Pixel row of the centre line, and the width step at the middle of the view.
int CentreLineY(const CTrindelView& view)
{
    // Logical y 0 is the centre line of the pattern. The result may lie outside the viewport when
    // the user has scrolled away from it.
    return view.PrepareEditDC().ToClient(QPoint(0, 0), view.ScrollPosition()).y();
}
int WidthAtTheMiddle(const CTrindelView& view)
{
    return view.PatternPositionAt(QPoint(0, view.viewport()->height() / 2)).width;
}

TEST_F(CTrindelViewTest, ZoomingKeepsTheWidthAtTheMiddleOfTheView)
{
    const int middle = view->viewport()->height() / 2;
    // From the start the centre line stays in the middle, once the drawing is taller than the view.
    for (int i = 0; i < 15; ++i) {
        view->OnCommand(ids::ID_VIEW_ZOOMIN);
        // While the drawing fits the view there is no vertical range and the scroll bar cannot
        // place the centre line, so those zooms are passed over.
        if (view->verticalScrollBar()->maximum() > 0) {
            EXPECT_NEAR(CentreLineY(*view), middle, 1) << "at zoom " << State().m_dZoomFactor;
        }
    }
    ASSERT_DOUBLE_EQ(State().m_dZoomFactor, 5.0);

    // A width the user scrolled to stays in the middle, whichever way the zoom goes.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() - 200);
    const int width = WidthAtTheMiddle(*view);
    ASSERT_EQ(width, 5);
    // Set directly so that the third command jumps to another zoom instead of moving one step
    // along the ladder.
    State().m_dCustomZoom = 2.4;
    for (const int command : {ids::ID_VIEW_ZOOMOUT, ids::ID_VIEW_ZOOMOUT, ids::ID_VIEW_MYSIZE, ids::ID_VIEW_ZOOMIN}) {
        view->OnCommand(command);
        EXPECT_EQ(WidthAtTheMiddle(*view), width) << "at zoom " << State().m_dZoomFactor;
    }

    // Where the whole drawing fits, nothing can be scrolled; zooming in again
    // comes back to the same width.
    SetZoom(1.0);
    // At zoom 1 the middle of the view shows the centre line, so the width of 5 cannot be read
    // back from the scroll position. The view has to remember it while nothing can be scrolled.
    view->OnCommand(ids::ID_VIEW_MYSIZE);
    EXPECT_EQ(WidthAtTheMiddle(*view), width);

    // A new pattern starts on the centre line again.
    view->ResetViewState();
    // Comes after the reset, which drops the remembered width. In the other order the old width
    // could still decide the scroll position.
    view->OnInitialUpdate();
    EXPECT_NEAR(CentreLineY(*view), middle, 1);
}

TEST_F(CTrindelViewTest, AStoredZoomOpensOnTheCentreLine)
{
    view.reset();
    settings.WriteProfileInt(settings::kSectionSettings, settings::kLatestZoom, 50);
    view = MakeView();
    ASSERT_DOUBLE_EQ(State().m_dZoomFactor, 5.0);
    EXPECT_NEAR(CentreLineY(*view), view->viewport()->height() / 2, 1);
    // A taller window keeps it there.
    view->resize(kViewWidth, kViewHeight + 200);
    EXPECT_NEAR(CentreLineY(*view), view->viewport()->height() / 2, 1);
}

TEST_F(CTrindelViewTest, TheBackdropRectangleFollowsTheZoom)
{
    State().m_rectIllust = QRect(100, 20, 400, 200);
    // The first step up from 1.0 goes to 1.2, and position and size are both multiplied by new
    // zoom over old zoom: 100 becomes 120 and 20 becomes 24.
    view->OnCommand(ids::ID_VIEW_ZOOMIN);
    EXPECT_EQ(State().m_rectIllust, QRect(120, 24, 480, 240));
    // At the top of the ladder zooming in changes nothing, and nothing is scaled.
    SetZoom(5.0);
    State().m_rectIllust = QRect(100, 20, 400, 200);
    view->OnCommand(ids::ID_VIEW_ZOOMIN);
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 5.0);
    EXPECT_EQ(State().m_rectIllust, QRect(100, 20, 400, 200));
    // SetZoom itself leaves the rectangle alone. If it scaled, going from 5.0 to 0.7 would have
    // shrunk it before the next check.
    SetZoom(0.7);
    // "My size" scales even when the zoom stays.
    State().m_dCustomZoom = 0.7;
    view->OnCommand(ids::ID_VIEW_MYSIZE);
    EXPECT_EQ(State().m_rectIllust, QRect(100, 20, 400, 200));
    State().m_dCustomZoom = 1.4;
    // The factor is custom zoom over current zoom, 1.4 / 0.7 = 2, so each number doubles. In the
    // call before it was 0.7 / 0.7 = 1.
    view->OnCommand(ids::ID_VIEW_MYSIZE);
    EXPECT_EQ(State().m_rectIllust, QRect(200, 40, 800, 400));
}

TEST_F(CTrindelViewTest, GestureZoomStaysBetweenOneAndFive)
{
    SetZoom(0.8);
    // An ignored change does not apply the range either: 0.8 lies below the gesture minimum of 1.0
    // and still stays.
    view->OnGestureZoom(5);
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 0.8);   // too small a change
    view->OnGestureZoom(-400);
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 1.0);
    // One pixel is worth 0.005, so 100 pixels add 0.5. The 2000 below would lead to 11.5 and stop
    // at 5.0.
    view->OnGestureZoom(100);
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 1.5);
    view->OnGestureZoom(2000);
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 5.0);
}

TEST_F(CTrindelViewTest, PinchingTwoFingersZoomsByTheirDistance)
{
    const std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());   // the caller owns it
    QPointingDevice* screen = touch.get();
    QWidget* client = view->viewport();
    // Each statement sends one touch event when its temporary sequence object ends, so both
    // fingers of a line arrive together. The fingers start 100 pixels apart.
    QTest::touchEvent(client, screen).press(0, {300, 200}).press(1, {400, 200});
    QTest::touchEvent(client, screen).move(0, {250, 200}).move(1, {450, 200});   // 100 pixels apart more
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 1.5);
    QTest::touchEvent(client, screen).move(0, {252, 200}).move(1, {450, 200});   // 2 pixels: ignored
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 1.5);
    // The distance is now 192. It is compared with the 200 of the last accepted step, not with the
    // ignored 198, so small moves add up until they count.
    QTest::touchEvent(client, screen).move(0, {258, 200}).move(1, {450, 200});   // 8 since the last step
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 1.5 - 8 * 0.005);
    // The distance falls from 192 to 2, which would take 0.95 off 1.46. The lower limit of the
    // gesture applies instead.
    QTest::touchEvent(client, screen).move(0, {349, 200}).move(1, {351, 200});
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 1.0);   // never below 1.0
    QTest::touchEvent(client, screen).release(0, {349, 200}).release(1, {351, 200});
}

// Records the mouse presses and the paint regions the viewport gets.
class ViewportSpy : public QObject {
public:
    int presses = 0;
    // The union of all regions since it was last cleared, so several partial repaints add up here.
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // False passes the event on, so the viewport still handles everything the spy sees.
        return false;
    }
};

TEST_F(CTrindelViewTest, OneFingerPansAndATapClicks)
{
    ViewportSpy spy;
    view->viewport()->installEventFilter(&spy);
    const std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());   // the caller owns it
    QPointingDevice* screen = touch.get();
    QWidget* client = view->viewport();
    const int start = view->horizontalScrollBar()->value();
    QTest::touchEvent(client, screen).press(0, {300, 200});
    QTest::touchEvent(client, screen).move(0, {260, 203});
    QTest::touchEvent(client, screen).move(0, {200, 205});
    QTest::touchEvent(client, screen).release(0, {200, 205});
    // The finger went 100 pixels to the left and the content follows it, so the scroll value grows
    // by the full 100. The first move of 40 pixels is not lost in recognising the pan.
    EXPECT_EQ(view->horizontalScrollBar()->value(), start + 100);
    EXPECT_EQ(spy.presses, 0);

    QTest::touchEvent(client, screen).press(0, {300, 200});
    QTest::touchEvent(client, screen).release(0, {300, 200});
    EXPECT_EQ(spy.presses, 1);
}

TEST_F(CTrindelViewTest, TheWheelScrollsAndEndsAMove)
{
    QScrollBar* horizontal = view->horizontalScrollBar();
    const int start = horizontal->value();
    State().m_bDragging = true;
    // One notch towards the user, 120 units of angle. The pixel delta is empty, so the view has to
    // work from the angle.
    QWheelEvent down(QPointF(100, 100), view->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &down);
    EXPECT_FALSE(State().m_bDragging);
    // No vertical range at zoom 1: three wheel lines of 5 mm, at most a page of 10 mm.
    EXPECT_EQ(horizontal->value(), start + 40);

    SetZoom(2.0);
    QScrollBar* vertical = view->verticalScrollBar();
    vertical->setValue(0);
    // With a vertical range the same event scrolls vertically. A page of 2 mm is 8 pixels here
    // although the zoom is 2, so the page does not grow with the zoom.
    QApplication::sendEvent(view->viewport(), &down);
    EXPECT_EQ(vertical->value(), 8);   // a page of 2 mm
}

TEST_F(CTrindelViewTest, ScrollingRepaintsTheWholeView)
{
    ViewportSpy spy;
    view->viewport()->installEventFilter(&spy);
    // Delivers the paints still pending from the setup, so that the region cleared next holds
    // nothing but the effect of the scroll.
    QApplication::processEvents();
    spy.painted = QRegion();
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + 3);
    QApplication::processEvents();
    EXPECT_EQ(spy.painted, QRegion(view->viewport()->rect()));
}

TEST_F(CTrindelViewTest, ResetViewStateLeavesEveryModeButKeepsZoomAndSwitches)
{
    SetZoom(2.6);
    State().m_bShowGrid = false;
    State().m_bShowNumbers = false;
    // Every mode gets a value different from the one expected after the reset, so a field the
    // reset forgets makes the test fail.
    State().m_bInsertMode = true;
    State().m_nInsertPos = 7;
    State().m_bNoShift = true;
    State().m_bMoveMode = true;
    State().m_bSpaceLine = true;
    State().m_bHighlight = true;
    State().m_nHighlightKey = 65541;
    State().m_bShowIllust = true;
    State().m_bFixIllust = false;
    State().m_bPaleColor = true;
    State().m_nAnchorMm = 500;
    const int scrollMaximum = view->horizontalScrollBar()->maximum();
    view->ResetViewState();
    EXPECT_FALSE(State().m_bInsertMode);
    EXPECT_EQ(State().m_nInsertPos, 0);
    EXPECT_FALSE(State().m_bNoShift);
    EXPECT_FALSE(State().m_bMoveMode);
    EXPECT_FALSE(State().m_bSpaceLine);
    EXPECT_FALSE(State().m_bHighlight);
    EXPECT_EQ(State().m_nHighlightKey, 0);
    EXPECT_FALSE(State().m_bShowIllust);
    // This switch rests at true, unlike the other modes, so clearing all flags alike would be
    // wrong.
    EXPECT_TRUE(State().m_bFixIllust);
    EXPECT_FALSE(State().m_bPaleColor);
    EXPECT_EQ(State().m_nAnchorMm, 161);
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 2.6);
    EXPECT_FALSE(State().m_bShowGrid);
    EXPECT_FALSE(State().m_bShowNumbers);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), scrollMaximum);
}

TEST_F(CTrindelViewTest, ClientPositionsConvertToTheNearestSteps)
{
    // The mouse's way: the client position plus the scroll position, into
    // logical units, then to steps.
    const ViewGeometry geometry = view->PrepareEditDC();
    // The widths 22 and -22 are the outermost grid lines and -4 lies before the zero of the
    // length. PixelOf rounds to whole pixels, so the way back must pick the nearest step and not
    // cut off.
    for (const auto& [length, width] : std::vector<std::pair<int, int>>{{0, 0}, {6, 5}, {30, -22}, {-4, 22}}) {
        const QPoint client = PixelOf(length, width);
        const QPoint logical = geometry.FromClient(client, view->ScrollPosition());
        EXPECT_EQ(view->LengthFromLogical(logical.x()), length);
        EXPECT_EQ(view->WidthFromLogical(logical.y()), width);
    }
}

}  // namespace
