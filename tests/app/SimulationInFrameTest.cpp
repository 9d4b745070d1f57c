/*
 * Runs the simulation commands in a started editor, through the frame's command router and real
 * key presses on the ribbon's sliders, and reads the result from the preview pane. Colour dialogs
 * are answered by a handler set on the fixture's prompter for the length of one command. The
 * slider test first has to bring the right ribbon category forward, because key presses go to the
 * slider widgets themselves.
 */
#include <QApplication>
#include <QTest>

#include "AppFixture.h"
#include "app/SimulationCommands.h"
#include "dialogs/ColoringDialog.h"
#include "panes/StitchPreView.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonSlider.h"
#include "resources/CommandIds.h"

// The Simulation tab of a started editor, from the ribbon to the preview pane.
namespace {

using namespace ids;

class SimulationInFrameTest : public AppFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the accessors below may
        // dereference the frame's parts without checks.
        ASSERT_TRUE(Start());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    }
    CRibbonBar& Ribbon() { return *Frame().RibbonBar(); }
    CStitchPreView& Preview() { return *Frame().Preview(); }
    CRibbonSlider* PanelSlider() { return Ribbon().RibbonSlider(ID_PREVW_SLIDER); }

    void ShowSimulationTab()
    {
        // Tries the categories in turn until the slider shows, so the test does not depend on the
        // tab's position. If none shows it, the loop just ends and the caller's check of
        // isVisible() fails.
        for (int i = 0; i < Ribbon().CategoryCount() && !PanelSlider()->isVisible(); ++i) {
            Ribbon().SetActiveCategory(i);
            QApplication::processEvents();
        }
    }

    // Runs a colour command while `user` acts on the colour dialog it opens; returns the dialog's result.
    void RunColourCommand(int id, std::function<int(CColoringDialog&)> user)
    {
        bool opened = false;
        // Has to be in place before Execute, which opens the dialog. A dialog of another class is
        // rejected and leaves `opened` false.
        prompter.dialogHandler = [&](QDialog& dialog) {
            auto* colours = qobject_cast<CColoringDialog*>(&dialog);
            opened = colours != nullptr;
            return colours ? user(*colours) : int(QDialog::Rejected);
        };
        Frame().Router().Execute(id);
        // The handler holds references to `opened` and `user`, which end with this call, so it
        // must not stay behind for a later dialog.
        prompter.dialogHandler = nullptr;
        EXPECT_TRUE(opened) << "the command opened no colour dialog";
    }
};

TEST_F(SimulationInFrameTest, PlayPanelSliderAndItsQuickAccessCopyMoveTogether)
{
    ShowSimulationTab();
    ASSERT_TRUE(PanelSlider()->isVisible());
    EXPECT_TRUE(PanelSlider()->isEnabled()) << "the frame handles the slider command";
    Ribbon().AddToQuickAccess(ID_PREVW_SLIDER);
    // Once the copy exists, the visible slider is expected to be the toolbar's and no longer the
    // panel's.
    CRibbonSlider* copy = Ribbon().VisibleSlider(ID_PREVW_SLIDER);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, PanelSlider()) << "the quick access toolbar has no copy of the slider";

    // End and Home take a slider to its maximum and minimum, so the two key presses cover both
    // ends of the range: 100 gives 30 and 0 gives 600.
    QTest::keyClick(copy, Qt::Key_End);
    EXPECT_EQ(copy->value(), 100);
    EXPECT_EQ(PanelSlider()->value(), 100) << "the Play panel's slider did not follow the toolbar's";
    EXPECT_EQ(Preview().Interval(), 30);

    QTest::keyClick(PanelSlider(), Qt::Key_Home);
    EXPECT_EQ(PanelSlider()->value(), 0);
    EXPECT_EQ(copy->value(), 0) << "the toolbar's slider did not follow the Play panel's";
    EXPECT_EQ(Preview().Interval(), 600);

    ASSERT_TRUE(Frame().Router().Execute(ID_PREVW_MIDSPEED));
    EXPECT_EQ(PanelSlider()->value(), 50);
    EXPECT_EQ(copy->value(), 50);
    EXPECT_EQ(Preview().Interval(), 120);
    EXPECT_EQ(Frame().Simulation()->m_nPreviewSpeed, 50);
}

TEST_F(SimulationInFrameTest, PlayAndStopReachThePreview)
{
    ASSERT_TRUE(Frame().Router().Execute(ID_PREVW_PLAY));
    EXPECT_TRUE(Preview().IsPlaying());
    ASSERT_TRUE(Frame().Router().Execute(ID_PREVW_STOP));
    EXPECT_FALSE(Preview().IsPlaying());
    ASSERT_TRUE(Frame().Router().Execute(ID_PREVW_ZOOMIN));
    // One zoom step up from the starting zoom.
    EXPECT_NEAR(Preview().Zoom(), 0.044, 1e-9);
}

TEST_F(SimulationInFrameTest, ColourDialogSetsThePreviewColoursOnOkOnly)
{
    const QColor thread(220, 64, 223);
    RunColourCommand(ID_PREVW_THREAD, [&](CColoringDialog& dialog) {
        EXPECT_EQ(dialog.currentColor(), thread);
        // The colour is changed and then rejected, so a command that read the dialog without
        // looking at its result would fail here.
        dialog.setCurrentColor(QColor(0, 90, 0));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(Preview().ThreadColor(), thread);

    RunColourCommand(ID_PREVW_BACKGROUND, [&](CColoringDialog& dialog) {
        EXPECT_EQ(dialog.currentColor(), QColor(220, 240, 220));
        dialog.setCurrentColor(QColor(30, 30, 30));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(Preview().BackgroundColor(), QColor(30, 30, 30));
    EXPECT_EQ(Frame().Simulation()->m_clrPreviewBackground, QColor(30, 30, 30));
    // The next time the dialog starts from the colour chosen last.
    RunColourCommand(ID_PREVW_BACKGROUND, [&](CColoringDialog& dialog) {
        EXPECT_EQ(dialog.currentColor(), QColor(30, 30, 30));
        // Accepted without a change, which must leave the colour as it was.
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(Preview().BackgroundColor(), QColor(30, 30, 30));
}

}  // namespace
