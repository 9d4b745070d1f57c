/*
 * Drives the whole editor window with simulated mouse and keyboard input and checks that the
 * document, the view, the point list, the ribbon, the status bar and the preview agree after each
 * step. Helpers turn pattern coordinates into viewport pixels, table rows into clicks and command
 * ids into ribbon buttons. Drawing, marking, undoing and saving build on each other within a test,
 * so the order of the steps matters. Saved patterns are read back both by a second document and by
 * the command-line tool.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <sstream>

#include "AppFixture.h"
#include "TrindelViewProbe.h"
#include "app/MainStatusBar.h"
#include "dialogs/DetailDlg.h"
#include "panes/StitchListModel.h"
#include "panes/StitchListView.h"
#include "panes/StitchPreView.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonComboBox.h"
#include "resources/CommandIds.h"
#include "view/TrindelView.h"

// The editor as a user meets it: the window with its ribbon, the view, the
// point list, the preview and the status bar, driven by mouse and keyboard.
namespace {

using namespace ids;

class EditingSessionTest : public AppFixture {
protected:
    void SetUp() override
    {
        PlaceBrevik();   // no start-up message in the way
        ASSERT_TRUE(Start());
        Frame().show();
        // Keyboard input and focus need an active window, so no test begins before the window is
        // one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }

    CTrindelView& View() { return *Frame().GetActiveView(); }
    // Reads the view's editing state through a probe, for modes that the window does not have to
    // show.
    ViewState& State() { return TrindelViewProbe::State(View()); }
    QTableView& List() { return *Frame().StitchList()->List(); }
    CMainStatusBar& StatusBar() { return *Frame().MainStatusBar(); }

    QPoint PixelOf(int length, int width)
    {
        // Computed anew at each call, since the scroll position and the spacing can change between
        // clicks. The point passes from pattern units to logical coordinates and from there to
        // viewport pixels.
        const ViewGeometry geometry = View().PrepareEditDC();
        return geometry.ToClient(geometry.ToLogical(length, width), View().ScrollPosition());
    }
    void ClickPoint(int length, int width)
    {
        const QPoint pixel = PixelOf(length, width);
        // A click outside the viewport would miss the drawing area. The assertion leaves just this
        // helper; the calling test goes on with the failure recorded.
        ASSERT_TRUE(View().viewport()->rect().contains(pixel)) << "length " << length << " is out of sight";
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, pixel);
    }
    // A click on a row of the point list selects that row alone.
    void SelectRow(int row)
    {
        const QModelIndex index = List().model()->index(row, 0);
        // The row is scrolled into view first, because the click needs a rectangle inside the
        // viewport.
        List().scrollTo(index);
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().visualRect(index).center());
    }
    void ClickRibbonButton(int id)
    {
        // Brings the first category to the front, so that its button is there to be clicked.
        Frame().RibbonBar()->SetActiveCategory(0);
        QWidget* button = Frame().RibbonBar()->FindByID(id);
        ASSERT_NE(button, nullptr) << "no button for command " << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent straight to the view, whichever widget has the focus after a click in the list or
        // the ribbon.
        QTest::keyClick(&View(), key, modifiers);
    }
    QString ListText(int row, int column)
    {
        return List().model()->index(row, column).data().toString();
    }
    // Waits until the pending repaints of the window are done.
    void Settle()
    {
        // The wait runs the event loop for 20 ms; the further call handles what those events have
        // posted.
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }
};

// "number x y tension attribute", one line per point.
std::vector<std::string> PointLines(const CTrindelDoc& doc)
{
    // Points are numbered from 1 to match the tool's output, so row 0 of the list is point 1 here.
    std::vector<std::string> lines;
    for (int i = 0; i < doc.GetCount(); ++i) {
        const CStitch& p = *doc.GetAt(i);
        lines.push_back(std::to_string(i + 1) + " " + std::to_string(p.m_nX) + " " + std::to_string(p.m_nY) + " " +
                        std::to_string(p.m_nTension) + " " + std::to_string(p.m_nAttribute));
    }
    return lines;
}

// The point lines of `fabrino-stx dump`.
std::vector<std::string> DumpedPointLines(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral(FABRINO_BINARY_DIR "/cli/fabrino-stx"), {QStringLiteral("dump"), path});
    // A tool that does not finish within ten seconds or reports an error gives an empty list,
    // which then differs from the lines of a pattern with points.
    if (!tool.waitForFinished(10000) || tool.exitCode() != 0)
        return {};
    std::istringstream text(tool.readAllStandardOutput().toStdString());
    std::vector<std::string> lines;
    bool points = false;
    for (std::string line; std::getline(text, line);) {
        // Tested before the heading is looked for, so the "points=" line itself is not collected,
        // just the lines after it.
        if (points)
            lines.push_back(line);
        else if (line.rfind("points=", 0) == 0)
            points = true;
    }
    return lines;
}

TEST_F(EditingSessionTest, ANewUserDrawsMarksLocksAndSavesAPattern)
{
    // A zig-zag of eight points, clicked one after the other.
    const int widths[] = {10, -10, 10, -10, 10, -10, 10, -10};
    // Lengths run from 0 to 70 in steps of 10, so the status bar shows length 70 after the eighth
    // click.
    for (int i = 0; i < 8; ++i)
        ClickPoint(10 * i, widths[i]);
    ASSERT_EQ(Doc().GetCount(), 8);
    EXPECT_EQ(List().model()->rowCount(), 8) << "every click adds its row to the list";
    EXPECT_EQ(StatusBar().PaneText(CMainStatusBar::kNumberPane), CMainStatusBar::NumberText(8));
    EXPECT_EQ(StatusBar().PaneText(CMainStatusBar::kLengthPane), CMainStatusBar::LengthText(70));

    // Start, Loop and End from the list's selection.
    SelectRow(1);
    ClickRibbonButton(ID_EDIT_STARTLOCK);
    SelectRow(4);
    ClickRibbonButton(ID_EDIT_REPEAT);
    SelectRow(7);
    ClickRibbonButton(ID_EDIT_ENDLOCK);
    EXPECT_EQ(ListText(1, 3), "Start");
    EXPECT_EQ(ListText(4, 3), "Loop");
    // The list's text for an End point has a trailing blank, which the comparison must keep.
    EXPECT_EQ(ListText(7, 3), "End ");

    // On second thought no End point: Ctrl+Z takes it back.
    Key(Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back just the End marker; the Start and Loop markers set before it remain and
    // turn up again in the saved file.
    EXPECT_EQ(Doc().GetAt(7)->Marker(), kNoMarker);
    EXPECT_EQ(ListText(7, 3), "");
    EXPECT_EQ(StatusBar().PaneText(CMainStatusBar::kNumberPane), "") << "undo empties the point panes";

    // The lock stitches close the pattern after its Loop point.
    ClickRibbonButton(ID_EDIT_LOCKSTITCH);
    // Kept as the reference for both redos below, which must bring back every value and not just
    // the number of points.
    const std::vector<std::string> locked = PointLines(Doc());
    // Three points are added to the eight. The End marker sits on the first of them, index 8, and
    // two more points follow it.
    ASSERT_EQ(Doc().GetCount(), 11);
    EXPECT_EQ(Doc().GetAt(8)->Marker(), kEndMarker);
    EXPECT_EQ(List().model()->rowCount(), 11);

    // Undo and redo with the keyboard and the ribbon.
    Key(Qt::Key_Z, Qt::ControlModifier);
    // The three lock points are a single undo step: one Ctrl+Z goes from 11 points back to 8.
    EXPECT_EQ(Doc().GetCount(), 8);
    EXPECT_EQ(List().model()->rowCount(), 8);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(PointLines(Doc()), locked);
    ClickRibbonButton(ID_EDIT_UNDO);
    ClickRibbonButton(ID_EDIT_REDO);
    EXPECT_EQ(PointLines(Doc()), locked);
    EXPECT_EQ(List().model()->rowCount(), 11);

    // Save under a new name, then read the file back two ways.
    const QString path = QDir(patternFolder.path()).filePath("zigzag.stx");
    // Answers the file dialog that Save As opens, so the name has to be in place before the click.
    prompter.saveFileNames = {path};
    ClickRibbonButton(ID_FILE_SAVE_AS);
    ASSERT_TRUE(QFile::exists(path)) << "messages: " << ::testing::PrintToString(prompter.MessageTexts());
    EXPECT_TRUE(MessagesOtherThanBrevik().empty()) << ::testing::PrintToString(prompter.MessageTexts());
    EXPECT_FALSE(Doc().IsModified());

    CTrindelDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path.toStdString()));
    EXPECT_EQ(PointLines(back), PointLines(Doc()));
    // The tool runs as a separate process and reads the file from disk, so it shares no state with
    // the editor.
    EXPECT_EQ(DumpedPointLines(path), PointLines(Doc()));
    // The attribute ends each line, so its last character tells the marker: 1 for Start, 2 for
    // Loop, 3 for End.
    EXPECT_EQ(PointLines(back)[1].back(), '1') << "point 2 is the Start point";
    EXPECT_EQ(PointLines(back)[4].back(), '2') << "point 5 is the Loop point";
    EXPECT_EQ(PointLines(back)[8].back(), '3') << "point 9 is the End point";
}

TEST_F(EditingSessionTest, ThePreviewRedrawsAfterEveryChange)
{
    ClickPoint(0, 0);
    // Lets the first drawing finish, so that each step below begins with the flag down.
    Settle();
    ASSERT_EQ(Doc().m_bPreviewDirty, 0) << "the preview has drawn the first point";
    // The flag is read twice: right after the change, before the event loop can paint, and again
    // after Settle. Together the two readings show that the change asked for a redraw and that the
    // redraw took place.
    const auto redrawnAfter = [&](const char* what, const std::function<void()>& change) {
        change();
        EXPECT_EQ(Doc().m_bPreviewDirty, 1) << what << " marks the preview";
        Settle();
        EXPECT_EQ(Doc().m_bPreviewDirty, 0) << "the preview redrew after " << what;
    };
    redrawnAfter("a click", [&] { ClickPoint(12, 6); });
    redrawnAfter("a move", [&] {
        // A drag with the right button moves a point. It has to begin on the point placed by the
        // click before, at length 12 and width 6.
        QTest::mousePress(View().viewport(), Qt::RightButton, {}, PixelOf(12, 6));
        QTest::mouseMove(View().viewport(), PixelOf(15, -4));
        QTest::mouseRelease(View().viewport(), Qt::RightButton, {}, PixelOf(15, -4));
    });
    redrawnAfter("the horizontal mirror", [&] {
        // The mirror works on the selection, so a point is selected first.
        SelectRow(1);
        ClickRibbonButton(ID_EDIT_TURN);
    });
    redrawnAfter("an undo", [&] { Key(Qt::Key_Z, Qt::ControlModifier); });
    redrawnAfter("Backspace", [&] { Key(Qt::Key_Backspace); });
    redrawnAfter("a new spacing", [&] {
        Frame().RibbonBar()->SetActiveCategory(0);
        CRibbonComboBox* combo = Frame().RibbonBar()->FindComboBox(ID_COMBO_SPACING);
        // The combo box is changed with the keyboard, as a user would, so its own signals carry
        // the new spacing to the view.
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
    });
}

TEST_F(EditingSessionTest, MovingAPointShowsItInTheStatusBarAndTheList)
{
    ClickPoint(0, 0);
    ClickPoint(10, 4);
    ClickPoint(20, -4);
    QTest::mousePress(View().viewport(), Qt::RightButton, {}, PixelOf(10, 4));
    // Pressing the button is enough to show the point's number; the move has not begun yet.
    EXPECT_EQ(StatusBar().PaneText(CMainStatusBar::kNumberPane), CMainStatusBar::NumberText(2));
    QTest::mouseMove(View().viewport(), PixelOf(14, -6));
    QTest::mouseRelease(View().viewport(), Qt::RightButton, {}, PixelOf(14, -6));
    EXPECT_EQ(StatusBar().PaneText(CMainStatusBar::kWidthPane), CMainStatusBar::WidthText(-6));
    EXPECT_EQ(StatusBar().PaneText(CMainStatusBar::kLengthPane), CMainStatusBar::LengthText(14));
    // The list and the status bar each have their own text functions, so each is compared with its
    // own.
    EXPECT_EQ(ListText(1, 2), CStitchListModel::LengthText(14));
    EXPECT_EQ(ListText(1, 1), CStitchListModel::WidthText(-6));
}

TEST_F(EditingSessionTest, TheRibbonShowsTheEditorsModesPressed)
{
    const auto pressed = [&](int id) {
        Frame().RibbonBar()->SetActiveCategory(0);
        auto* button = qobject_cast<QAbstractButton*>(Frame().RibbonBar()->FindByID(id));
        // A button that is missing or cannot be checked counts as not pressed.
        return button && button->isChecked();
    };
    ClickPoint(0, 0);
    ClickPoint(10, 0);
    EXPECT_FALSE(pressed(ID_EDIT_INSERT_BETWEEN));
    SelectRow(0);
    ClickRibbonButton(ID_EDIT_INSERT_BETWEEN);
    EXPECT_TRUE(pressed(ID_EDIT_INSERT_BETWEEN)) << "insert mode";
    // The same button switches the mode off again.
    ClickRibbonButton(ID_EDIT_INSERT_BETWEEN);
    EXPECT_FALSE(pressed(ID_EDIT_INSERT_BETWEEN));

    SelectRow(1);
    ClickRibbonButton(ID_EDIT_EMPHASIZE);
    EXPECT_TRUE(pressed(ID_EDIT_EMPHASIZE)) << "highlight";
    ClickRibbonButton(ID_EDIT_SPACING);
    EXPECT_TRUE(pressed(ID_EDIT_SPACING)) << "space line";
    ClickRibbonButton(ID_EDIT_SWITCH);
    EXPECT_TRUE(pressed(ID_EDIT_SWITCH)) << "move mode";
    // Move mode disables inserting for as long as it lasts; the next click on the switch button
    // ends it.
    EXPECT_FALSE(Frame().RibbonBar()->FindByID(ID_EDIT_INSERT_BETWEEN)->isEnabled()) << "no inserting in move mode";
    ClickRibbonButton(ID_EDIT_SWITCH);
    EXPECT_FALSE(pressed(ID_EDIT_SWITCH));
}

// Nothing polls the command states: an edit with the mouse, which is no
// command, brings the ribbon up to date by itself.
TEST_F(EditingSessionTest, TheRibbonFollowsAnEditMadeWithTheMouse)
{
    const auto enabled = [&](int id) {
        Frame().RibbonBar()->SetActiveCategory(0);
        QWidget* button = Frame().RibbonBar()->FindByID(id);
        return button && button->isEnabled();
    };
    // Both commands start out disabled, so finding them enabled later must come from the click.
    ASSERT_FALSE(enabled(ID_EDIT_UNDO));
    ASSERT_FALSE(enabled(ID_WRITE_SEND_STX)) << "an empty pattern";
    ClickPoint(0, 0);
    // The ribbon may catch up some time after the click, so the states are read repeatedly for up
    // to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return enabled(ID_EDIT_UNDO) && enabled(ID_WRITE_SEND_STX); }, 2000));
}

TEST_F(EditingSessionTest, ANewTensionForAllPointsEndsInsertMode)
{
    ClickPoint(0, 0);
    ClickPoint(10, 0);
    ClickPoint(20, 0);
    SelectRow(0);
    ClickRibbonButton(ID_EDIT_INSERT_BETWEEN);
    ASSERT_TRUE(State().m_bInsertMode);
    // Insert mode after the first of three points lists that point alone, so the row count goes
    // from 3 to 1 and back to 3 when the mode ends.
    ASSERT_EQ(List().model()->rowCount(), 1);

    // Agrees to change the tension of the existing points; after a No, insert mode would go on.
    prompter.answers = {IDYES};
    prompter.dialogHandler = [](QDialog& shown) {
        auto& dialog = static_cast<CDetailDlg&>(shown);
        dialog.show();
        // Item 20 stands for the tension 40, which the points are checked for below.
        qobject_cast<QComboBox*>(dialog.GetDlgItem(1029))->setCurrentIndex(20);
        QTest::mouseClick(dialog.GetDlgItem(1), Qt::LeftButton);
        return dialog.result();
    };
    // Returns after the handler has closed the dialog and the question has been answered, so the
    // results can be checked at once.
    Frame().Router().Execute(ID_SET_DETAIL);
    EXPECT_EQ(Doc().GetAt(0)->m_nTension, 40);
    EXPECT_FALSE(State().m_bInsertMode);
    EXPECT_EQ(List().model()->rowCount(), 3) << "the whole pattern is listed again";
}

}  // namespace
