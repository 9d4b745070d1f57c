#include <QApplication>
#include <QTableView>
#include <QTest>

#include "AppFixture.h"
#include "panes/StitchListView.h"
#include "panes/StitchPreView.h"
#include "view/TrindelView.h"

namespace {

class KeyboardAccessTest : public AppFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }
};

// A user without a mouse walks the window with Tab, and a screen reader
// names each place.
TEST_F(KeyboardAccessTest, TabGoesFromTheViewToTheListAndThePreview)
{
    QWidget* view = Frame().GetActiveView();
    QWidget* list = Frame().StitchList()->List();
    QWidget* preview = Frame().Preview()->focusProxy();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(view->accessibleName(), "Stitch pattern editing area");
    EXPECT_EQ(list->accessibleName(), "Stitch Point List");
    EXPECT_EQ(preview->accessibleName(), "Preview");

    // Rows in the list, one of them current: Tab must still leave it.
    ASSERT_TRUE(app->OpenDocumentFile(WritePattern("three.stx", 3)));
    auto* table = static_cast<QTableView*>(list);
    table->setCurrentIndex(table->model()->index(1, 0));
    view->setFocus(Qt::OtherFocusReason);
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, (std::vector<QWidget*>{view, list, preview}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), list);
}

}  // namespace
