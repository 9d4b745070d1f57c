/*
 * Drives CSimulationCommands directly, with no frame or ribbon around it, and checks the effect on
 * a CStitchPreView. The commands object reaches its sliders through two callbacks and the colour
 * dialog through a third, so a test steers it by changing the fixture's pointers and m_answer
 * between calls. A slider move goes from valueChanged to OnCommand, and from there to the
 * preview's interval and the other slider. The expected intervals fit two straight lines that meet
 * at 50: from 600 down to 120, then from 120 down to 30, so 25 gives 360 and 80 gives 66.
 */
#include <gtest/gtest.h>

#include <QSlider>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "app/SimulationCommands.h"
#include "panes/StitchPreView.h"
#include "platform/ResourceModule.h"
#include "platform/SettingsStore.h"
#include "resources/CommandIds.h"

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in QColor's own
// global namespace; in the unnamed namespace below it would be passed over. Alpha is not printed,
// so two colours that differ in alpha alone look the same in a failure.
void PrintTo(const QColor& color, std::ostream* os)
{
    *os << "rgb(" << color.red() << ", " << color.green() << ", " << color.blue() << ")";
}

namespace {

// The Play panel's slider and its copy in the quick access toolbar, both
// reporting a move as the slider command, as the ribbon does.
class SimulationCommandsTest : public ::testing::Test {
protected:
    // The callbacks capture this and read the pointers and m_answer afresh at each call, so a test
    // may change them after construction.
    SimulationCommandsTest()
        : m_store(SettingsStore::ForFolder(m_dir.path())),
          m_preview(ResourceModule::Editor(), m_store),
          m_commands(m_preview, {[this] { return m_pRibbonSlider; }, [this] { return m_pVisibleSlider; }},
                     [this](const QColor& initial) {
                         // Recorded before the answer is given, so a cancelled dialog counts too;
                         // an empty m_answer stands for Cancel.
                         m_dialogInitials.push_back(initial);
                         return m_answer;
                     })
    {
        for (QSlider* slider : {&m_panelSlider, &m_toolbarSlider}) {
            // A QSlider's default range ends at 99, so 100 would be out of reach without this.
            slider->setRange(0, 100);
            // Set before the signal is connected, so the starting value sends no command.
            slider->setValue(50);
            QObject::connect(slider, &QSlider::valueChanged, [this] { m_commands.OnCommand(ids::ID_PREVW_SLIDER); });
        }
    }

    // Both sliders on the screen: the quick access toolbar's copy is the visible one found.
    void BothSliders()
    {
        m_pRibbonSlider = &m_panelSlider;
        m_pVisibleSlider = &m_toolbarSlider;
    }

    // Members are built in this order: the store needs the folder, the preview takes the store,
    // and m_commands comes last because it takes the preview. Destruction runs the other way
    // round.
    QTemporaryDir m_dir;
    SettingsStore m_store;
    CStitchPreView m_preview;
    QSlider m_panelSlider;
    QSlider m_toolbarSlider;
    // With no copy in the toolbar the visible slider is the panel's own, so both pointers start at
    // the same object.
    QAbstractSlider* m_pRibbonSlider = &m_panelSlider;
    QAbstractSlider* m_pVisibleSlider = &m_panelSlider;
    std::optional<QColor> m_answer;
    std::vector<QColor> m_dialogInitials;
    CSimulationCommands m_commands;
};

TEST_F(SimulationCommandsTest, HandlesTheSimulationTab)
{
    for (int id : {ids::ID_PREVW_PLAY, ids::ID_PREVW_STOP, ids::ID_PREVW_SLIDER, ids::ID_PREVW_MIDSPEED,
                   ids::ID_PREVW_ZOOMIN, ids::ID_PREVW_ZOOMOUT, ids::ID_PREVW_THREAD, ids::ID_PREVW_BACKGROUND})
        EXPECT_TRUE(m_commands.HasCommand(id)) << id;
    EXPECT_FALSE(m_commands.HasCommand(ids::ID_PREVW_STEP)) << "the step button belongs to the pane's own toolbar";
    EXPECT_FALSE(m_commands.HasCommand(ids::ID_VIEW_ZOOMIN));
}

TEST_F(SimulationCommandsTest, PlayAndStop)
{
    m_commands.OnCommand(ids::ID_PREVW_PLAY);
    EXPECT_TRUE(m_preview.IsPlaying());
    EXPECT_EQ(m_preview.TimerId(), 100);
    m_commands.OnCommand(ids::ID_PREVW_STOP);
    EXPECT_FALSE(m_preview.IsPlaying());
    EXPECT_EQ(m_preview.TimerId(), 0);
}

TEST_F(SimulationCommandsTest, MovingEitherSliderMovesTheOther)
{
    BothSliders();
    // The command does not say which slider moved, so the test tries both directions.
    m_toolbarSlider.setValue(80);
    EXPECT_EQ(m_panelSlider.value(), 80) << "the toolbar's slider moved, the Play panel's must follow";
    EXPECT_EQ(m_commands.m_nPreviewSpeed, 80);
    EXPECT_EQ(m_preview.Interval(), 66);

    m_panelSlider.setValue(25);
    EXPECT_EQ(m_toolbarSlider.value(), 25) << "the Play panel's slider moved, the toolbar's must follow";
    EXPECT_EQ(m_commands.m_nPreviewSpeed, 25);
    EXPECT_EQ(m_preview.Interval(), 360);
}

TEST_F(SimulationCommandsTest, OneSliderAloneSetsTheSpeed)
{
    m_panelSlider.setValue(100);
    EXPECT_EQ(m_commands.m_nPreviewSpeed, 100);
    EXPECT_EQ(m_preview.Interval(), 30);
    // Neither callback hands out the toolbar slider here, so it keeps its 50.
    EXPECT_EQ(m_toolbarSlider.value(), 50);
}

TEST_F(SimulationCommandsTest, SpeedCommandsWithoutASliderDoNothing)
{
    for (bool ribbonMissing : {true, false}) {
        // Also restores the pointer that the round before set to null.
        BothSliders();
        (ribbonMissing ? m_pRibbonSlider : m_pVisibleSlider) = nullptr;
        // The move still sends the command, but with one slider missing neither speed nor interval
        // may change.
        m_panelSlider.setValue(10);
        EXPECT_EQ(m_commands.m_nPreviewSpeed, 50);
        EXPECT_EQ(m_preview.Interval(), 120);
        m_commands.OnCommand(ids::ID_PREVW_MIDSPEED);
        EXPECT_EQ(m_panelSlider.value(), 10);
        // Done while the pointer is still null, so this move is ignored as well and the next round
        // starts from 50.
        m_panelSlider.setValue(50);
    }
}

TEST_F(SimulationCommandsTest, SpeedButtonPutsBothSlidersBackToFifty)
{
    BothSliders();
    m_toolbarSlider.setValue(0);
    m_commands.OnCommand(ids::ID_PREVW_PLAY);
    // Makes sure the timer runs at the slowest pace first; otherwise the 120 below would not show
    // that a running timer takes the new speed.
    ASSERT_EQ(m_preview.TimerPeriod(), 600);
    m_commands.OnCommand(ids::ID_PREVW_MIDSPEED);
    EXPECT_EQ(m_panelSlider.value(), 50);
    EXPECT_EQ(m_toolbarSlider.value(), 50);
    EXPECT_EQ(m_commands.m_nPreviewSpeed, 50);
    EXPECT_EQ(m_preview.Interval(), 120);
    EXPECT_EQ(m_preview.TimerPeriod(), 120) << "playing goes on at the default speed";
    // The next move of either slider still keeps them together.
    m_toolbarSlider.setValue(70);
    EXPECT_EQ(m_panelSlider.value(), 70);
}

TEST_F(SimulationCommandsTest, ZoomCommandsAreEnabledWhileThereIsRoom)
{
    // One state serves the whole test. From the second check on, the expected value is the
    // opposite of the one before, so a call that left it untouched would be noticed.
    CommandState state;
    ASSERT_TRUE(m_commands.OnUpdateCommand(ids::ID_PREVW_ZOOMOUT, state));
    EXPECT_FALSE(state.enabled) << "the preview starts at its smallest zoom";
    ASSERT_TRUE(m_commands.OnUpdateCommand(ids::ID_PREVW_ZOOMIN, state));
    EXPECT_TRUE(state.enabled);
    // Eight steps are enough to get from the smallest zoom to the upper limit of 0.12.
    for (int i = 0; i < 8; ++i)
        m_commands.OnCommand(ids::ID_PREVW_ZOOMIN);
    EXPECT_DOUBLE_EQ(m_preview.Zoom(), 0.12);
    m_commands.OnUpdateCommand(ids::ID_PREVW_ZOOMIN, state);
    EXPECT_FALSE(state.enabled);
    m_commands.OnUpdateCommand(ids::ID_PREVW_ZOOMOUT, state);
    EXPECT_TRUE(state.enabled);
    m_commands.OnCommand(ids::ID_PREVW_ZOOMOUT);
    EXPECT_NEAR(m_preview.Zoom(), 0.10, 1e-9);
    EXPECT_FALSE(m_commands.OnUpdateCommand(ids::ID_PREVW_PLAY, state)) << "Play is enabled as any handled command";
}

TEST_F(SimulationCommandsTest, ColoursComeFromTheDialogAndCancelKeepsThem)
{
    const QColor thread(220, 64, 223);
    const QColor fabric(220, 240, 220);
    m_answer = std::nullopt;
    m_commands.OnCommand(ids::ID_PREVW_THREAD);
    m_commands.OnCommand(ids::ID_PREVW_BACKGROUND);
    EXPECT_EQ(m_dialogInitials, (std::vector<QColor>{thread, fabric}));
    EXPECT_EQ(m_preview.ThreadColor(), thread);
    EXPECT_EQ(m_preview.BackgroundColor(), fabric);

    m_answer = QColor(10, 20, 30);
    m_commands.OnCommand(ids::ID_PREVW_THREAD);
    EXPECT_EQ(m_preview.ThreadColor(), QColor(10, 20, 30));
    EXPECT_EQ(m_commands.m_clrPreviewThread, QColor(10, 20, 30));
    EXPECT_EQ(m_preview.BackgroundColor(), fabric);
    m_answer = QColor(0, 0, 90);
    m_commands.OnCommand(ids::ID_PREVW_BACKGROUND);
    EXPECT_EQ(m_preview.BackgroundColor(), QColor(0, 0, 90));
    EXPECT_EQ(m_commands.m_clrPreviewBackground, QColor(0, 0, 90));

    // The dialog opens with the last colour chosen.
    m_answer = std::nullopt;
    m_commands.OnCommand(ids::ID_PREVW_THREAD);
    m_commands.OnCommand(ids::ID_PREVW_BACKGROUND);
    // Two cancelled and two accepted dialogs came before, so entries 4 and 5 belong to the pair
    // just opened.
    EXPECT_EQ(m_dialogInitials[4], QColor(10, 20, 30));
    EXPECT_EQ(m_dialogInitials[5], QColor(0, 0, 90));
    EXPECT_EQ(m_preview.ThreadColor(), QColor(10, 20, 30));
}

}  // namespace
