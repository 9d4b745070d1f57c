/*
 * Runs the view inside a started application and checks what reaches it: commands through the
 * frame's router, documents through the application, stored zooms at start-up. SetUp starts the
 * program before each test, and results are read from the view's own state through a probe. Tests
 * about stored zooms stop the program and start it again, and the helpers look the view up on each
 * call, so they also serve after a restart.
 */
#include <QApplication>
#include <QImage>

#include "AppFixture.h"
#include "TrindelViewProbe.h"
#include "resources/CommandIds.h"
#include "view/TrindelView.h"

namespace {

class EditorViewInFrameTest : public AppFixture {
protected:
    void SetUp() override
    {
        PlaceBrevik();   // no start-up message in the way
        ASSERT_TRUE(Start());
    }
    CTrindelView& View() { return *Frame().GetActiveView(); }
    ViewState& State() { return TrindelViewProbe::State(View()); }
};

TEST_F(EditorViewInFrameTest, TheViewIsTheCentralWidgetAndGetsTheViewCommandsFirst)
{
    EXPECT_EQ(Frame().centralWidget(), &View());
    EXPECT_EQ(View().GetDocument(), &Doc());
    EXPECT_TRUE(Frame().Router().Execute(ids::ID_VIEW_ZOOMIN));
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 1.2);
    EXPECT_TRUE(Frame().Router().QueryState(ids::ID_CHECK_GRID).checked);
    EXPECT_TRUE(Frame().Router().Execute(ids::ID_CHECK_GRID));
    EXPECT_FALSE(State().m_bShowGrid);
    EXPECT_FALSE(Frame().Router().QueryState(ids::ID_CHECK_GRID).checked);
    // The first step already brought the zoom to 1.2. Fourteen more are enough to reach the
    // largest zoom, where the command is disabled; their results are not checked.
    for (int i = 0; i < 14; ++i)
        Frame().Router().Execute(ids::ID_VIEW_ZOOMIN);
    EXPECT_FALSE(Frame().Router().QueryState(ids::ID_VIEW_ZOOMIN).enabled);
}

TEST_F(EditorViewInFrameTest, TheDocumentReachesTheViewThroughTheFrame)
{
    // Set by hand so that OnNewDocument has something to clear. The document's host has to report
    // the view's flag in both states.
    State().m_bInsertMode = true;
    State().m_bHighlight = true;
    EXPECT_TRUE(Doc().Host().IsInsertMode());
    Doc().OnNewDocument();
    EXPECT_FALSE(State().m_bInsertMode);
    EXPECT_FALSE(State().m_bHighlight);
    EXPECT_FALSE(Doc().Host().IsInsertMode());

    const QString path = WritePattern("three.stx", 3);
    ASSERT_TRUE(app->OpenDocumentFile(path));
    EXPECT_EQ(State().m_nLastLength, 20);   // the last point's length
}

// Pulled out of the middle of the drawing, the pattern and its centre line
// would lie below the first-run window from zoom 2.8 on.
TEST_F(EditorViewInFrameTest, AStartAtTheLargestZoomShowsTheCentreLine)
{
    // SetUp has already started the program, so the setting is written between a stop and a new
    // start. It holds tenths: 50 becomes zoom 5.0.
    Stop();
    WriteSetting("Settings/LatestZoom", 50);
    ASSERT_TRUE(Start());
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(State().m_dZoomFactor, 5.0);
    // Maps the drawing's origin to viewport pixels, scroll position included. One pixel of
    // tolerance covers the halved height, which is an integer division.
    const int centreLine = View().PrepareEditDC().ToClient(QPoint(0, 0), View().ScrollPosition()).y();
    EXPECT_NEAR(centreLine, View().viewport()->height() / 2, 1);
}

TEST_F(EditorViewInFrameTest, TheBackdropComesFromAPictureDialogAndGoesWithANewPattern)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = QDir(patternFolder.path()).filePath("sample.png");
    ASSERT_TRUE(picture.save(path));
    // Only one name is queued and the first dialog uses it up, so the second one below counts as
    // cancelled.
    prompter.openFileNames = {path};
    ASSERT_TRUE(Frame().Router().Execute(ids::ID_ILLUST_OPEN));
    ASSERT_EQ(prompter.openDialogs.size(), 1u);
    EXPECT_EQ(prompter.openDialogs[0].filter,
              "Image Files (*.bmp *.jpg *.png *.gif);;Bitmap(*.bmp);;JPEG File(*.jpg);;GIF File(*.gif);;PNG File(*.png)");
    EXPECT_TRUE(State().m_bShowIllust);
    EXPECT_TRUE(Frame().Router().QueryState(ids::ID_CHECK_SHOWHIDE).checked);

    ASSERT_TRUE(app->OpenDocumentFile(WritePattern("three.stx", 3)));
    EXPECT_TRUE(TrindelViewProbe::Backdrop(View())) << "opening a pattern keeps the picture";
    EXPECT_TRUE(State().m_bShowIllust);

    ASSERT_TRUE(Frame().Router().Execute(ids::ID_ILLUST_OPEN));   // cancelled
    ASSERT_EQ(prompter.openDialogs.size(), 2u);
    EXPECT_EQ(prompter.openDialogs[1].start, patternFolder.path()) << "the next dialog starts at the last picture";
    EXPECT_TRUE(TrindelViewProbe::Backdrop(View()));

    ASSERT_TRUE(Frame().Router().Execute(ids::ID_FILE_NEW));
    EXPECT_FALSE(TrindelViewProbe::Backdrop(View())) << "a new pattern drops the picture";
    EXPECT_FALSE(State().m_bShowIllust);
    EXPECT_TRUE(Frame().Router().QueryState(ids::ID_CHECK_FIXILLUST).enabled);
    EXPECT_FALSE(Frame().Router().QueryState(ids::ID_CHECK_FIXILLUST).checked);
}

TEST_F(EditorViewInFrameTest, ClosingTheProgramStoresTheZooms)
{
    // Stop writes both zooms as whole tenths, 1.2 as 12 and 2.6 as 26, and the next start turns
    // them back.
    State().m_dZoomFactor = 1.2;
    State().m_dCustomZoom = 2.6;
    Stop();
    QSettings stored(QDir(settingsFolder.path()).filePath("user.ini"), QSettings::IniFormat);
    EXPECT_EQ(stored.value("Settings/LatestZoom").toInt(), 12);
    EXPECT_EQ(stored.value("Settings/CustomZoom").toInt(), 26);

    ASSERT_TRUE(Start());
    EXPECT_DOUBLE_EQ(State().m_dZoomFactor, 1.2);
    EXPECT_DOUBLE_EQ(State().m_dCustomZoom, 2.6);
}

}  // namespace
