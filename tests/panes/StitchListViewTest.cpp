/*
 * Checks the docked list of stitch points: the texts its model makes from raw point values, its
 * selection queries, its scrolling and its painting. The fixture docks a pane in a main window;
 * tests add rows through the pane, click rows in its table view, and read the result from the
 * model, the view's geometry or its pixels. Scrolling is queued, so the tests that check the top
 * row or the scroll position show the window first and call Settle after a change before they
 * look.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <memory>

#include "QtPrinters.h"
#include "panes/StitchListModel.h"
#include "panes/StitchListView.h"
#include "platform/ResourceModule.h"

namespace {

// What the window shows of a widget: its pixels in the window's backing
// store, as the paints so far left them (grab() paints the widget afresh).
QImage Shown(QWidget* widget)
{
    // The widget's corner is mapped into window coordinates because the grab takes its rectangle
    // relative to the window, not to the widget.
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return window->screen()->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height()).toImage();
}

// The first pixel where two pictures differ, for a failure message.
std::string FirstDifference(const QImage& shown, const QImage& fresh)
{
    if (shown.size() != fresh.size())
        return "sizes differ";
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != fresh.pixel(x, y))
                return "first difference at " + std::to_string(x) + "," + std::to_string(y);
    return "none";
}

TEST(StitchListText, NumbersArePaddedToThreeCharacters)
{
    // The text is the row index plus one. Three characters are a minimum and not a limit: index
    // 999 becomes 1000 and keeps all its digits.
    EXPECT_EQ(CStitchListModel::NumberText(0), "  1");
    EXPECT_EQ(CStitchListModel::NumberText(41), " 42");
    EXPECT_EQ(CStitchListModel::NumberText(999), "1000");
}

TEST(StitchListText, WidthIsShownNegatedInMillimetres)
{
    // Five units make a millimetre and the sign is turned round: -22 gives 22 / 5 = 4.4, and 5
    // gives -1.0. Zero must come out without a minus sign, which negating a floating-point zero
    // would bring along.
    const struct {
        int x;
        const char* text;
    } cases[] = {{0, " 0.0"}, {-22, " 4.4"}, {5, "-1.0"}, {22, "-4.4"}, {-1, " 0.2"}};
    for (const auto& c : cases)
        EXPECT_EQ(CStitchListModel::WidthText(c.x), c.text) << "m_nX " << c.x;
}

TEST(StitchListText, LengthIsShownInMillimetres)
{
    // Six units make a millimetre here and the sign is kept: 1855 / 6 = 309.17 is rounded to
    // 309.2. The padded width is five characters, one more than for widths.
    const struct {
        int y;
        const char* text;
    } cases[] = {{0, "  0.0"}, {30, "  5.0"}, {1, "  0.2"}, {1855, "309.2"}, {-6, " -1.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(CStitchListModel::LengthText(c.y), c.text) << "m_nY " << c.y;
}

class StitchListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        // The window becomes the Qt parent of the pane and of the central widget and deletes both,
        // so the plain pointer must not be deleted here.
        pane = new CStitchListView(ResourceModule::Editor());
        window.addDockWidget(Qt::LeftDockWidgetArea, pane);
        window.setCentralWidget(new QWidget);
    }

    void Show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Appends to whatever the list holds, so a test that wants a fresh list calls ClearRows first.
    // Even rows show the width 0.8 and odd rows -0.8, which makes neighbours differ.
    void Fill(int rows)
    {
        for (int i = 0; i < rows; ++i)
            pane->AddPointRow(i % 2 ? 4 : -4, i * 10, nullptr, 0);
    }
    // Lets the queued scroll and the layouts and paints it asks for run to the
    // end, in rounds of the event loop rather than a time, so that a busy
    // machine sees the same end state as an idle one.
    static void Settle()
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    QString Cell(int row, int column) const { return pane->Model()->Text(row, column); }

    // Clicks a row the way a user does: plain, with Ctrl, or with Shift.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTableView* list = pane->List();
        // A row outside the visible part has its rectangle outside the viewport, where the click
        // would miss it, so scrolling comes before visualRect.
        list->scrollTo(pane->Model()->index(row, 0));
        const QRect cell = list->visualRect(pane->Model()->index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    // Collects the selection through the pane's own cursor: GetFirstSelectedPosition sets it to
    // the start and each GetNextSelectedRow moves it on. The count has to limit the loop, because
    // the end of the walk is reported as 0, which is also the index of the first row.
    std::vector<int> Walk()
    {
        std::vector<int> rows;
        const int count = pane->GetSelectedCount();
        pane->GetFirstSelectedPosition();
        for (int i = 0; i < count; ++i)
            rows.push_back(pane->GetNextSelectedRow());
        return rows;
    }

    QMainWindow window;
    CStitchListView* pane = nullptr;
};

TEST_F(StitchListViewTest, PaneHasItsCaptionColumnsAndDockingAbilities)
{
    EXPECT_EQ(pane->windowTitle(), "Stitch Point List");
    const QStringList headers{"No.", "Width", "Length", "Attrb"};
    const int widths[] = {40, 50, 60, 45};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(pane->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), headers[column]);
        EXPECT_EQ(pane->List()->horizontalHeader()->sectionSize(column), widths[column]);
    }
    EXPECT_TRUE(pane->features().testFlag(QDockWidget::DockWidgetClosable));
    EXPECT_TRUE(pane->features().testFlag(QDockWidget::DockWidgetFloatable));
    EXPECT_EQ(pane->List()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(pane->List()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(pane->List()->showGrid());
}

TEST_F(StitchListViewTest, RowsShowTheirPointCentredWithTheRowIndexAsItemData)
{
    // AddPointRow returns the number of rows after the addition, which is one more than the index
    // of the new row.
    EXPECT_EQ(pane->AddPointRow(-22, 30, nullptr, 1), 1);
    EXPECT_EQ(pane->AddPointRow(5, 31, nullptr, 0x101), 2);
    EXPECT_EQ(pane->AddPointRow(0, 32, nullptr, 2), 3);
    EXPECT_EQ(pane->AddPointRow(0, 33, nullptr, 3), 4);
    EXPECT_EQ(pane->AddPointRow(0, 34, nullptr, 0x100), 5);
    EXPECT_EQ(pane->AddPointRow(0, 35, nullptr, 7), 6);

    EXPECT_EQ(Cell(0, 0), "  1");
    EXPECT_EQ(Cell(0, 1), " 4.4");
    EXPECT_EQ(Cell(0, 2), "  5.0");
    // Texts for the attributes 1, 0x101, 2, 3, 0x100 and 7 in turn. 0x101 reads like 1 and 0x100
    // like no marker, so that bit has no part in the text; 7 matches no marker and leaves the cell
    // empty.
    const char* markers[] = {"Start", "Start", "Loop", "End ", "", ""};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(Cell(row, 3), markers[row]) << "row " << row;
        const QModelIndex cell = pane->Model()->index(row, 2);
        EXPECT_EQ(cell.data(Qt::UserRole).toInt(), row);
        EXPECT_EQ(cell.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    EXPECT_EQ(Cell(1, 1), "-1.0");
}

TEST_F(StitchListViewTest, RowsAddedWithoutClearingAreNumberedOn)
{
    Fill(3);
    pane->ClearRows();
    EXPECT_EQ(pane->RowCount(), 0);
    EXPECT_EQ(pane->Model()->rowCount(), 0);
    Fill(2);
    EXPECT_EQ(pane->AddPointRow(0, 0, nullptr, 0), 3);
    EXPECT_EQ(Cell(2, 0), "  3");
}

TEST_F(StitchListViewTest, AttributeAndCoordinateUpdatesRewriteTheirColumnsOnly)
{
    pane->AddPointRow(4, 10, nullptr, 1);
    pane->SetRowAttribute(0, 3);
    EXPECT_EQ(Cell(0, 3), "End ");
    EXPECT_EQ(Cell(0, 1), "-0.8");
    pane->UpdatePointRow(0, -10, 60);
    EXPECT_EQ(Cell(0, 1), " 2.0");
    EXPECT_EQ(Cell(0, 2), " 10.0");
    EXPECT_EQ(Cell(0, 3), "End ");
    EXPECT_EQ(Cell(0, 0), "  1");

    // Rows outside the list change nothing.
    pane->SetRowAttribute(5, 1);
    pane->SetRowAttribute(-1, 1);
    pane->UpdatePointRow(1, 0, 0);
    EXPECT_EQ(pane->Model()->rowCount(), 1);
}

TEST_F(StitchListViewTest, EmptyListHasNoSelection)
{
    Show();
    EXPECT_EQ(pane->GetSelectedCount(), 0);
    int first = -1;
    int last = -1;
    EXPECT_FALSE(pane->GetSelectedRange(first, last));
    pane->GetFirstSelectedPosition();
    EXPECT_EQ(pane->GetNextSelectedRow(), 0);
    EXPECT_EQ(pane->GetNextSelectedRow(), 0);
}

TEST_F(StitchListViewTest, SelectionWalkReturnsTheSelectedRowsInAscendingOrder)
{
    Fill(10);
    Show();
    // The clicks come in the order 7, 2, 5, so the ascending result can't stem from the click
    // order. Ctrl adds a row where a plain click would replace the selection.
    ClickRow(7);
    ClickRow(2, Qt::ControlModifier);
    ClickRow(5, Qt::ControlModifier);
    EXPECT_EQ(pane->GetSelectedCount(), 3);
    EXPECT_EQ(Walk(), (std::vector<int>{2, 5, 7}));
    // After the last selected row the walk is over.
    EXPECT_EQ(pane->GetNextSelectedRow(), 0);
}

TEST_F(StitchListViewTest, NothingSelectedInAFilledListWalksNoRow)
{
    Fill(10);
    Show();
    EXPECT_EQ(pane->GetSelectedCount(), 0);
    pane->GetFirstSelectedPosition();
    EXPECT_EQ(pane->GetNextSelectedRow(), 0);
}

TEST_F(StitchListViewTest, ConsecutiveRangeNeedsTwoOrMoreRowsInOneRun)
{
    Fill(10);
    Show();
    int first = -1;
    int last = -1;

    ClickRow(3);
    EXPECT_FALSE(pane->GetSelectedRange(first, last)) << "one row is no range";

    ClickRow(5, Qt::ShiftModifier);
    ASSERT_EQ(pane->GetSelectedCount(), 3);
    EXPECT_TRUE(pane->GetSelectedRange(first, last));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 5);

    // Ctrl on a selected row takes it out. Rows 3 and 5 remain: two rows, but no longer one run.
    ClickRow(4, Qt::ControlModifier);
    EXPECT_EQ(pane->GetSelectedCount(), 2);
    EXPECT_FALSE(pane->GetSelectedRange(first, last)) << "rows 3 and 5 have a gap";
}

TEST_F(StitchListViewTest, RefillKeepsTheEndOfTheListInView)
{
    Show();
    Fill(300);
    Settle();
    QTableView* list = pane->List();
    const QRect lastRow = list->visualRect(pane->Model()->index(299, 0));
    EXPECT_TRUE(list->viewport()->rect().contains(lastRow)) << "last row at " << lastRow.y();
    EXPECT_GT(pane->TopRow(), 250);

    // A cleared list is at its top; a refill ends at the end again.
    pane->ClearRows();
    Settle();
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    Fill(300);
    Settle();
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(pane->Model()->index(299, 0))));
}

TEST_F(StitchListViewTest, UpdatedRowComesToTheTopOrTheListShowsItsEnd)
{
    Show();
    Fill(50);
    Settle();
    // Rows 10 to 49 are 40 rows. Unless they are taller than the viewport, the scroll bar can't go
    // far enough to bring row 10 to the top.
    ASSERT_LT(pane->List()->viewport()->height(), 40 * pane->RowHeight()) << "the list must need scrolling";

    pane->UpdatePointRow(10, 0, 100);
    Settle();
    EXPECT_EQ(pane->TopRow(), 10);

    // Just one row follows row 48, so it can't reach the top: the scrolling stops with row 49 in
    // view and an earlier row at the top.
    pane->UpdatePointRow(48, 0, 480);
    Settle();
    QTableView* list = pane->List();
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(pane->Model()->index(49, 0))));
    EXPECT_LT(pane->TopRow(), 48);
}

TEST_F(StitchListViewTest, SelectedRowsShowHighlightedWithOrWithoutTheFocus)
{
    Fill(5);
    Show();
    ClickRow(1);
    QTableView* list = pane->List();
    const QRgb highlight = list->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    const auto pixelAt = [&](int row) {
        const QRect cell = list->visualRect(pane->Model()->index(row, 1));
        // The cell text is centred, so a point three pixels from the left edge shows the
        // background and not a letter.
        return list->viewport()->grab().toImage().pixel(cell.left() + 3, cell.center().y());
    };
    EXPECT_EQ(pixelAt(1), highlight);
    EXPECT_NE(pixelAt(2), highlight);
    list->clearFocus();
    window.setFocus();
    EXPECT_EQ(pixelAt(1), highlight);
}

// Adding a point with the mouse appends one row and scrolls to it; the list
// then paints only what changed. What it shows must be what a whole repaint
// would show: a short list, one that starts to scroll, one that scrolls on,
// with a selected row among them.
TEST_F(StitchListViewTest, RowsAddedOneByOneShowAsTheWholeListPaintedAfresh)
{
    // The first case grows from 3 to 28 rows and passes the point where the list starts to scroll.
    // The second is scrolling from the outset, and its selected row 58 lies near the end, so it is
    // in view while the list moves on.
    const struct {
        int rows;
        int added;
        int selected;
    } cases[] = {{3, 25, 1}, {60, 6, 58}};
    for (const auto& c : cases) {
        pane->ClearRows();
        Fill(c.rows);
        Show();
        ClickRow(c.selected);
        Settle();
        QTableView* list = pane->List();
        for (int i = 0; i < c.added; ++i) {
            const int row = pane->RowCount();
            pane->AddPointRow(row % 2 ? 4 : -4, row * 10, nullptr, 0);
            Settle();
            const QImage shown = Shown(list);
            // Comparing two QImage objects takes the pixel format into account, so the fresh
            // picture is first brought to the format of the grabbed one.
            const QImage fresh = list->grab().toImage().convertToFormat(shown.format());
            ASSERT_TRUE(shown == fresh) << c.rows << " rows and " << i + 1 << " added: " << FirstDifference(shown, fresh);
        }
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(pane->Model()->index(pane->RowCount() - 1, 0))));
    }
}

TEST_F(StitchListViewTest, ListSitsInsideAOnePixelFrame)
{
    Show();
    QWidget* body = pane->widget();
    EXPECT_EQ(pane->List()->geometry(), body->rect().adjusted(1, 1, -1, -1));
    const QImage image = body->grab().toImage();
    const QRgb shadow = body->palette().color(QPalette::Dark).rgb();
    // The corners and the middle of the top edge stand for the whole frame. The pixel at x = 1
    // checked afterwards is the first one inside it and fails if the frame is wider.
    for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                QPoint(image.width() - 1, image.height() - 1), QPoint(image.width() / 2, 0)})
        EXPECT_EQ(image.pixel(corner), shadow) << corner.x() << "," << corner.y();
    EXPECT_NE(image.pixel(1, image.height() / 2), shadow);
}

}  // namespace
