/*
 * Tests the backdrop picture through the view as a user meets it: commands open, lock, hide, pale
 * and delete it, and mouse, wheel and scroll bar events act on the real widgets. The scripted host
 * answers the file dialog and the delete question, so a path or an answer has to be queued before
 * the command that asks for it. Results are read from the view state, from rendered pixels and
 * from the ribbon's button states. Fixtures build on each other: one reaches and names the states,
 * and two more add pixel counting and scroll bar helpers.
 */
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <vector>

#include "EditFixture.h"
#include "PictureFiles.h"
#include "view/ViewStringIds.h"

namespace {

using namespace picturefiles;

constexpr QRgb kPictureColour = 0xffc89632;   // RGB(200, 150, 50)

// The four states of the backdrop as the user sees them.
enum class Backdrop { None, Placing, Locked, Hidden };

// Current() returns the same texts, so states are compared as strings and a failure names both.
const char* NameOf(Backdrop state)
{
    switch (state) {
    case Backdrop::None: return "no backdrop";
    case Backdrop::Placing: return "placing";
    case Backdrop::Locked: return "locked";
    case Backdrop::Hidden: return "hidden";
    }
    return "?";
}

QImage Plain(QSize size, QRgb colour = kPictureColour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class BackdropViewTest : public EditFixture {
protected:
    // A 400 x 200 picture (or another) chosen in the dialog and opened.
    void Open(const QImage& picture = Plain({400, 200}))
    {
        ChooseInDialog(Write(pictures.path(), "picture.png", Encoded(picture, "png")));
    }
    void ChooseInDialog(const QString& path)
    {
        // The queued path answers the file dialog that the command opens. Triggering the command
        // with an empty queue is how a test cancels that dialog.
        host.picturePaths.push_back(path.toStdString());
        Trigger(ids::ID_ILLUST_OPEN);
    }
    void Reach(Backdrop state)
    {
        // Starts from a view without a backdrop, so callers reset the view first. Both toggles act
        // on the freshly opened, unlocked picture; hiding it locks it as well, so no separate lock
        // command is needed.
        if (state == Backdrop::None)
            return;
        Open();
        if (state == Backdrop::Locked)
            Trigger(ids::ID_CHECK_FIXILLUST);
        if (state == Backdrop::Hidden)
            Trigger(ids::ID_CHECK_SHOWHIDE);
    }
    bool HasPicture() const { return TrindelViewProbe::Backdrop(*view) != nullptr; }
    // The state, or a description of flags that fit none of the four.
    std::string Current()
    {
        // Without a picture the flags rest at locked and not shown. Other combinations, such as an
        // unlocked picture that is not shown, fall through to the description at the end, which
        // equals none of the names and so fails the comparison with the flags spelled out.
        const ViewState& s = State();
        const bool picture = HasPicture();
        if (!picture && s.m_bFixIllust && !s.m_bShowIllust)
            return NameOf(Backdrop::None);
        if (picture && !s.m_bFixIllust && s.m_bShowIllust)
            return NameOf(Backdrop::Placing);
        if (picture && s.m_bFixIllust)
            return NameOf(s.m_bShowIllust ? Backdrop::Locked : Backdrop::Hidden);
        return std::string("picture ") + (picture ? "yes" : "no") + ", locked " + (s.m_bFixIllust ? "yes" : "no") +
               ", shown " + (s.m_bShowIllust ? "yes" : "no");
    }
    // The picture's rectangle on the client area.
    QRect ClientRect() const
    {
        const ViewState& s = TrindelViewProbe::State(*view);
        const QPoint scroll = view->ScrollPosition();
        // Turns canvas pixels into client pixels by taking off the scroll: at scroll 644 the
        // offset is -(644 - 646) = 2, so canvas x 58 is client x 60. The fixed 646 makes this
        // valid at zoom 1 only.
        return s.m_rectIllust.translated(-(scroll.x() - 646), -scroll.y());   // d0 = 646 at zoom 1
    }
    QWidget* Client() const { return view->viewport(); }

    QTemporaryDir pictures;
};

TEST_F(BackdropViewTest, APictureOpensVisibleAndUnlockedAtTheLeftOfTheView)
{
    Open();
    EXPECT_EQ(host.CallCount("AskPicturePath"), 1);
    EXPECT_EQ(Current(), "placing");
    EXPECT_FALSE(State().m_bPaleColor);
    // 4 px/mm at zoom 1, scrolled to 644 with d0 = 646: canvas x is client x - 2.
    EXPECT_EQ(EdgesOf(State().m_rectIllust), "58, 20, 778, 380");
    EXPECT_EQ(EdgesOf(ClientRect()), "60, 20, 780, 380");
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(BackdropViewTest, EveryTransitionOfTheStateTable)
{
    enum class Command { OpenGood, OpenBad, OpenCancelled, Lock, Show, Transparent, DeleteYes, DeleteNo, NewPattern };
    struct Case {
        Backdrop from;
        Command command;
        Backdrop to;
        const char* what;
    };
    const std::vector<Case> cases = {
        {Backdrop::None, Command::OpenGood, Backdrop::Placing, "open"},
        {Backdrop::Locked, Command::OpenGood, Backdrop::Placing, "open over a locked picture"},
        {Backdrop::Hidden, Command::OpenGood, Backdrop::Placing, "open over a hidden picture"},
        {Backdrop::None, Command::OpenBad, Backdrop::None, "open a file that is no picture"},
        {Backdrop::Locked, Command::OpenBad, Backdrop::None, "a bad file drops the old picture too"},
        {Backdrop::Locked, Command::OpenCancelled, Backdrop::Locked, "cancel the dialog"},
        {Backdrop::Placing, Command::Lock, Backdrop::Locked, "lock"},
        {Backdrop::Locked, Command::Lock, Backdrop::Placing, "unlock"},
        {Backdrop::Hidden, Command::Lock, Backdrop::Placing, "unlocking a hidden picture shows it"},
        {Backdrop::Locked, Command::Show, Backdrop::Hidden, "hide"},
        {Backdrop::Hidden, Command::Show, Backdrop::Locked, "show"},
        {Backdrop::Placing, Command::Show, Backdrop::Hidden, "hiding an unlocked picture locks it"},
        {Backdrop::Placing, Command::Transparent, Backdrop::Placing, "transparent keeps the state"},
        {Backdrop::Placing, Command::DeleteYes, Backdrop::None, "delete"},
        {Backdrop::Hidden, Command::DeleteYes, Backdrop::None, "delete a hidden picture"},
        {Backdrop::Locked, Command::DeleteNo, Backdrop::Locked, "delete answered No"},
        {Backdrop::Placing, Command::NewPattern, Backdrop::None, "a new pattern"},
        {Backdrop::None, Command::Lock, Backdrop::None, "lock without a picture"},
        {Backdrop::None, Command::Show, Backdrop::None, "show without a picture"},
        {Backdrop::None, Command::Transparent, Backdrop::None, "transparent without a picture"},
        {Backdrop::None, Command::DeleteYes, Backdrop::None, "delete without a picture asks nothing"},
    };
    const QString notAPicture = Write(pictures.path(), "notes.png", "just some text");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty backdrop, whatever state the previous one ended in.
        view->ResetViewState();
        Reach(c.from);
        ASSERT_EQ(Current(), NameOf(c.from));
        // Only messages caused by the command itself are to be counted below.
        host.messages.clear();
        switch (c.command) {
        case Command::OpenGood: Open(); break;
        case Command::OpenBad: ChooseInDialog(notAPicture); break;
        // No path is queued, so the host reports a cancelled dialog.
        case Command::OpenCancelled: Trigger(ids::ID_ILLUST_OPEN); break;
        case Command::Lock: Trigger(ids::ID_CHECK_FIXILLUST); break;
        case Command::Show: Trigger(ids::ID_CHECK_SHOWHIDE); break;
        case Command::Transparent: Trigger(ids::ID_CHECK_PALECOLOR); break;
        case Command::DeleteYes:
            host.answers = {IDYES};
            Trigger(ids::ID_ILLUST_ERASE);
            break;
        case Command::DeleteNo:
            host.answers = {IDNO};
            Trigger(ids::ID_ILLUST_ERASE);
            break;
        case Command::NewPattern: view->ResetViewState(); break;
        }
        // Deleting without a picture asks nothing and leaves its answer queued; left there, it
        // would answer a question in a later case.
        host.answers.clear();
        EXPECT_EQ(Current(), NameOf(c.to));
        const bool asked = c.command == Command::DeleteYes || c.command == Command::DeleteNo;
        // The only message allowed is the delete question, and it appears only when there is a
        // picture to delete.
        EXPECT_EQ(host.messages.size(), asked && c.from != Backdrop::None ? 1u : 0u) << "no message but the question";
        // The ribbon: every button enabled, the check marks from the state.
        for (int id : {ids::ID_ILLUST_OPEN, ids::ID_CHECK_FIXILLUST, ids::ID_CHECK_SHOWHIDE, ids::ID_CHECK_PALECOLOR,
                       ids::ID_ILLUST_ERASE})
            EXPECT_TRUE(router.QueryState(id).enabled) << id;
        // A hidden picture is locked too, so the lock button is checked in both states. Without a
        // picture the lock flag is set, yet the button has to be unchecked.
        EXPECT_EQ(router.QueryState(ids::ID_CHECK_FIXILLUST).checked, c.to == Backdrop::Locked || c.to == Backdrop::Hidden);
        EXPECT_EQ(router.QueryState(ids::ID_CHECK_SHOWHIDE).checked, c.to == Backdrop::Placing || c.to == Backdrop::Locked);
        // Opening and resetting both start with clear colours, so the check mark can only come
        // from the Transparent command, and only with a picture present.
        EXPECT_EQ(router.QueryState(ids::ID_CHECK_PALECOLOR).checked, c.command == Command::Transparent && c.to != Backdrop::None);
    }
}

TEST_F(BackdropViewTest, DeleteAsksFirstAndNoKeepsThePictureAndItsFlags)
{
    Open();
    Trigger(ids::ID_CHECK_PALECOLOR);
    const QRect placed = State().m_rectIllust;
    host.answers = {IDNO};
    Trigger(ids::ID_ILLUST_ERASE);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].textId, ids::IDS_ERASE_BACKDROP);
    EXPECT_EQ(host.messages[0].captionId, ids::IDS_CAPTION_ERASE_BACKDROP);
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(Current(), "placing");
    EXPECT_TRUE(State().m_bPaleColor);
    // The refused delete must not have moved the picture either.
    EXPECT_EQ(State().m_rectIllust, placed);

    host.answers = {IDYES};
    Trigger(ids::ID_ILLUST_ERASE);
    EXPECT_EQ(Current(), "no backdrop");
    EXPECT_FALSE(State().m_bPaleColor);
}

TEST_F(BackdropViewTest, TransparentPalesThePixelsAndANewPictureStartsClear)
{
    QImage picture = Plain({400, 200});
    picture.setPixel(0, 0, qRgb(0, 100, 255));
    Open(picture);
    Trigger(ids::ID_CHECK_PALECOLOR);
    EXPECT_TRUE(State().m_bPaleColor);
    EXPECT_EQ(ColorName(TrindelViewProbe::Backdrop(*view)->Image().pixel(0, 0)), "RGB(128, 178, 255)");
    Trigger(ids::ID_CHECK_PALECOLOR);
    EXPECT_FALSE(State().m_bPaleColor);
    // Undoing the paleness does not bring back the file's exact pixels: blue returns as 254
    // instead of 255.
    EXPECT_EQ(ColorName(TrindelViewProbe::Backdrop(*view)->Image().pixel(0, 0)), "RGB(0, 100, 254)");
    Trigger(ids::ID_CHECK_PALECOLOR);
    // Opened while the old picture is pale. Blue at 255 again shows that the pixels come fresh
    // from the file and that neither the flag nor the lost bit carried over.
    Open(picture);
    EXPECT_FALSE(State().m_bPaleColor);
    EXPECT_EQ(ColorName(TrindelViewProbe::Backdrop(*view)->Image().pixel(0, 0)), "RGB(0, 100, 255)");
}

// The picture comes from anywhere; whatever the file, the pattern, its undo
// history and its modified state stay as they were, and nothing is said.
TEST_F(BackdropViewTest, BadFilesLeaveNoPictureAndThePatternUntouched)
{
    Build({0, 10, 20});
    // Building the pattern may mark the document as modified; clearing the flag and noting the
    // history length makes a later change by the backdrop visible.
    doc.SetModifiedFlag(false);
    const int history = doc.GetHistoryCount();
    const std::vector<QString> files = {
        Write(pictures.path(), "empty.png", {}),
        Write(pictures.path(), "text.png", "hello"),
        Write(pictures.path(), "bomb.png", PngDeclaring(100000, 100000)),
        Write(pictures.path(), "half.jpg", Encoded(Plain({64, 64}), "jpeg").left(100)),
        QDir(pictures.path()).filePath("vanished.png"),
    };
    for (const QString& file : files) {
        // A good picture goes in first, so each bad file has something to drop and "no backdrop"
        // is a real change.
        Open();
        ChooseInDialog(file);
        EXPECT_EQ(Current(), "no backdrop") << file.toStdString();
    }
    EXPECT_EQ(Lengths(), std::vector<int>({0, 10, 20}));
    EXPECT_EQ(doc.GetHistoryCount(), history);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(host.messages.empty());
}

// --- What the user sees ------------------------------------------------------------

class BackdropDrawingTest : public BackdropViewTest {
protected:
    int Count(const QImage& image, const QRect& area, QRgb colour) const
    {
        // QRect's right() and bottom() are the last pixels inside, hence <=, and exactly width *
        // height pixels are visited. The area has to lie within the image.
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixel(x, y) == colour;
        return count;
    }
};

TEST_F(BackdropDrawingTest, ThePictureLiesUnderTheGridAndThePatternItsFrameOnlyWhileUnlocked)
{
    Build({30, 40, 50}, {0, 6, -6});
    Open();   // client 60, 20, 780, 380
    const QRect picture = ClientRect();
    // The handle is a 16 x 16 box against the picture's right edge at 780, centred on half its
    // height: (20 + 380) / 2 = 200, so from 192 to 208.
    const QRect rightHandle(780, 192, 16, 16);
    const int centreLine = PixelOf(0, 0).y();

    QImage image = Render();
    // More than half is enough, since the grid, the centre line and the pattern cover some of the
    // pixels.
    EXPECT_GT(Count(image, picture, kPictureColour), picture.width() * picture.height() / 2)
        << "the picture fills its rectangle between the grid lines";
    EXPECT_EQ(PixelName(image, {600, centreLine}), "RGB(0, 0, 0)") << "the centre line is drawn over the picture";
    EXPECT_EQ(PixelName(image, PixelOf(40, 6)), "RGB(0, 0, 255)") << "a point is drawn over the picture";
    EXPECT_EQ(PixelName(image, PixelOf(40, 6) + QPoint(0, -3)), "RGB(0, 0, 255)");
    // Half of the handle's 256 pixels must be black while the picture is unlocked. Once it is
    // locked, at most 32 may be, which is two full rows.
    EXPECT_GE(Count(image, rightHandle, qRgb(0, 0, 0)), 128) << "the handles of the unlocked picture";

    Trigger(ids::ID_CHECK_FIXILLUST);
    Trigger(ids::ID_CHECK_PALECOLOR);
    image = Render();
    EXPECT_LE(Count(image, rightHandle, qRgb(0, 0, 0)), 32) << "no frame round a locked picture";
    // This is kPictureColour made pale by v / 2 + 128: 200 gives 228, 150 gives 203 and 50 gives
    // 153.
    EXPECT_GT(Count(image, picture, qRgb(228, 203, 153)), picture.width() * picture.height() / 2)
        << "the pale picture";
    EXPECT_EQ(PixelName(image, PixelOf(40, 6)), "RGB(0, 0, 255)");

    Trigger(ids::ID_CHECK_SHOWHIDE);
    image = Render();
    EXPECT_EQ(Count(image, picture, qRgb(228, 203, 153)), 0) << "hidden";
}

TEST_F(BackdropDrawingTest, TheDraggedFrameFollowsTheMouseOverEverythingAndThePictureWaits)
{
    // With the grid off, a sampled pixel cannot land on a grid line.
    State().m_bShowGrid = false;
    Open();
    QTest::mousePress(Client(), Qt::LeftButton, {}, {200, 200});
    QTest::mouseMove(Client(), {300, 250});
    const QImage image = Render();
    EXPECT_EQ(PixelName(image, {100, 100}), ColorName(kPictureColour)) << "the picture stays until the release";
    // The mouse moved by 100, 50, which takes the frame's corner from 60, 20 to 160, 70. Handles
    // lie outside the rectangle, so the middle of this one is 8 pixels further up and left.
    EXPECT_EQ(PixelName(image, {160 - 8, 70 - 8}), "RGB(0, 0, 0)") << "the frame's top-left handle at the mouse";
    EXPECT_EQ(PixelName(image, {160, 70}), ColorName(kPictureColour)) << "the frame is only a frame";
    EXPECT_NE(PixelName(image, {60 - 8, 20 - 8}), "RGB(0, 0, 0)") << "no frame left at the old place";
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, {300, 250});
    // After the release the picture starts at 160, 70, so the point 100, 100 is bare background.
    EXPECT_EQ(PixelName(Render(), {100, 100}), "RGB(255, 255, 255)");
}

// --- The mouse ---------------------------------------------------------------------

TEST_F(BackdropViewTest, WhileUnlockedTheLeftButtonMovesAndSizesThePictureAndAddsNoPoint)
{
    Open();   // client 60, 20, 780, 380
    QTest::mousePress(Client(), Qt::LeftButton, {}, {200, 200});
    // The stop on the way must not add to the result. What counts is the release at 250, 230, a
    // shift of 50, 30 from the press, which turns 60, 20 into 110, 50.
    QTest::mouseMove(Client(), {230, 180});
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, {250, 230});
    EXPECT_EQ(EdgesOf(ClientRect()), "110, 50, 830, 410");
    EXPECT_EQ(doc.GetCount(), 0);

    // The bottom-right handle lies outside the corner.
    QTest::mousePress(Client(), Qt::LeftButton, {}, {835, 415});
    QTest::mouseMove(Client(), {700, 300});
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, {600, 200});
    // The press was 5 pixels beyond the corner at 830, 410 and that distance is kept, so releasing
    // at 600, 200 puts the corner at 595, 195. The opposite corner stays.
    EXPECT_EQ(EdgesOf(ClientRect()), "110, 50, 595, 195");

    // A press on neither does nothing; Escape or the right button puts a
    // dragged picture back.
    QTest::mouseClick(Client(), Qt::LeftButton, {}, {20, 440});
    QTest::mousePress(Client(), Qt::LeftButton, {}, {300, 100});
    QTest::mouseMove(Client(), {400, 300});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // The button is still down after Escape. Its release must neither drop the picture at the
    // mouse nor add a point.
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, {400, 300});
    EXPECT_EQ(EdgesOf(ClientRect()), "110, 50, 595, 195");
    QTest::mousePress(Client(), Qt::LeftButton, {}, {300, 100});
    QTest::mouseMove(Client(), {400, 300});
    // The right button cancels in the middle of the drag, and both releases that follow have to
    // stay without effect as well.
    QTest::mousePress(Client(), Qt::RightButton, {}, {400, 300});
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, {400, 300});
    QTest::mouseRelease(Client(), Qt::RightButton, {}, {400, 300});
    EXPECT_EQ(EdgesOf(ClientRect()), "110, 50, 595, 195");
    EXPECT_EQ(doc.GetCount(), 0);

    Trigger(ids::ID_CHECK_FIXILLUST);
    QTest::mouseClick(Client(), Qt::LeftButton, {}, {300, 100});
    EXPECT_EQ(doc.GetCount(), 1) << "a locked picture leaves the left button to the pattern";
    EXPECT_EQ(EdgesOf(ClientRect()), "110, 50, 595, 195");
}

TEST_F(BackdropViewTest, APictureDraggedFarBelowStopsFifteenPixelsAboveTheBottom)
{
    Open();
    // With the view scrolled to the top, canvas y equals client y, so the picture's y can be
    // compared with the client height below.
    ASSERT_EQ(view->verticalScrollBar()->value(), 0);
    QTest::mousePress(Client(), Qt::LeftButton, {}, {200, 200});
    QTest::mouseRelease(Client(), Qt::LeftButton, {}, {200, 3000});
    // The drag goes 2800 pixels down, far past the limit. The picture is held back as a whole, and
    // its height of 360 is unchanged.
    EXPECT_EQ(State().m_rectIllust.y(), Client()->height() - 15);
    EXPECT_EQ(State().m_rectIllust.height(), 360);
}

TEST_F(BackdropViewTest, TheCursorShowsWhatAPressOnTheFrameWouldDo)
{
    Open();   // client 60, 20, 780, 380
    struct Case {
        QPoint at;
        Qt::CursorShape shape;
    };
    // The rectangle itself moves the picture, and the handles lie just outside it. Opposite
    // corners share a diagonal cursor. The side handles sit near the middles, x = 420 and y = 200,
    // and the point 30, 440 touches neither picture nor handle.
    const std::vector<Case> cases = {
        {{300, 200}, Qt::SizeAllCursor},   {{50, 10}, Qt::SizeFDiagCursor},  {{785, 385}, Qt::SizeFDiagCursor},
        {{785, 10}, Qt::SizeBDiagCursor},  {{50, 385}, Qt::SizeBDiagCursor}, {{415, 10}, Qt::SizeVerCursor},
        {{415, 390}, Qt::SizeVerCursor},   {{50, 200}, Qt::SizeHorCursor},   {{790, 200}, Qt::SizeHorCursor},
        {{30, 440}, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        QTest::mouseMove(Client(), c.at);
        EXPECT_EQ(Cursor().shape(), c.shape) << "at " << c.at.x() << ", " << c.at.y();
    }
    Trigger(ids::ID_CHECK_FIXILLUST);
    QTest::mouseMove(Client(), {301, 200});
    EXPECT_EQ(Cursor().shape(), Qt::ArrowCursor) << "locked";
}

// --- Scrolling -----------------------------------------------------------------------

class BackdropScrollTest : public BackdropViewTest {
protected:
    QPoint ThumbCentre(QScrollBar& bar) const { return PartCentre(bar, QStyle::SC_ScrollBarSlider); }
    static QPoint PartCentre(QScrollBar& bar, QStyle::SubControl part)
    {
        // The bar's own initStyleOption is protected, so the option is filled by hand from its
        // current values. They have to be complete, because the style computes the thumb's place
        // from range, position and page step. The result is in the bar's coordinates, ready for
        // mouse events sent to it.
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = bar.orientation();
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        // Styles may read the orientation from this state flag as well as from the orientation
        // field.
        if (bar.orientation() == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar).center();
    }
    // The picture's colour at a pixel well inside it, on no grid line.
    bool PictureDrawn()
    {
        const QImage image = Render();
        // Scrolling can push the picture partly out of the view, and reading pixels outside the
        // image is invalid, so the rectangle is clipped first.
        const QRect rect = ClientRect() & image.rect();
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); y += 3)
            for (int x = rect.left(); x <= rect.right(); x += 3)
                count += image.pixel(x, y) == kPictureColour;
        // A fully visible 720 x 360 picture gives 240 * 120 = 28800 samples, so 100 hits are
        // reached even when little of it shows, while a bare frame has no pixel of this colour.
        return count > 100;
    }
    bool FrameDrawn()
    {
        const QImage image = Render();
        const QRect rect = ClientRect();
        const QPoint handle(rect.x() + rect.width() + 8, rect.y() - 8);   // in the top-right handle
        // A handle scrolled out of the view counts as not drawn.
        return image.rect().contains(handle) && image.pixel(handle) == qRgb(0, 0, 0);
    }
};

TEST_F(BackdropScrollTest, WhileTheThumbIsDraggedOnlyTheFrameIsDrawnAfterTheFirstStep)
{
    Open();
    // An unlocked picture shows its frame anyway. Locking it first means that a frame seen below
    // can only come from the scrolling.
    Trigger(ids::ID_CHECK_FIXILLUST);
    State().m_bShowGrid = false;
    QScrollBar& bar = *view->horizontalScrollBar();
    const QPoint thumb = ThumbCentre(bar);
    QTest::mousePress(&bar, Qt::LeftButton, {}, thumb);
    // The first step only marks the scroll as started and still draws the picture, so a single
    // step causes no flicker to the frame. The second move switches to the outline.
    QTest::mouseMove(&bar, thumb + QPoint(2, 0));
    EXPECT_TRUE(State().m_bScrollStarted);
    EXPECT_FALSE(State().m_bScrollOutline) << "the first step";
    EXPECT_TRUE(PictureDrawn());
    QTest::mouseMove(&bar, thumb + QPoint(4, 0));
    EXPECT_TRUE(State().m_bScrollOutline);
    EXPECT_FALSE(PictureDrawn());
    EXPECT_TRUE(FrameDrawn()) << "a locked picture shows its frame while scrolling";
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, thumb + QPoint(4, 0));
    EXPECT_FALSE(State().m_bScrollOutline);
    EXPECT_FALSE(State().m_bScrollStarted);
    EXPECT_TRUE(PictureDrawn());
    EXPECT_FALSE(FrameDrawn());
}

// The scroll ends at the release even when the picture was hidden or deleted
// while the bar was held (the ribbon's key tips work meanwhile): the picture
// shown again is the picture, not its frame.
TEST_F(BackdropScrollTest, ThePictureHiddenWhileABarIsHeldComesBackWhole)
{
    for (const int hide : {ids::ID_CHECK_SHOWHIDE, ids::ID_ILLUST_ERASE}) {
        SCOPED_TRACE(hide);
        view->ResetViewState();
        Open();
        Trigger(ids::ID_CHECK_FIXILLUST);
        State().m_bShowGrid = false;
        QScrollBar& bar = *view->horizontalScrollBar();
        const QPoint thumb = ThumbCentre(bar);
        QTest::mousePress(&bar, Qt::LeftButton, {}, thumb);
        QTest::mouseMove(&bar, thumb + QPoint(2, 0));
        QTest::mouseMove(&bar, thumb + QPoint(4, 0));
        ASSERT_TRUE(State().m_bScrollOutline);
        // Set in both passes, though hiding asks nothing and leaves the answer queued. The next
        // pass replaces the whole queue, so no second answer piles up.
        host.answers = {IDYES};   // Delete Image asks
        Trigger(hide);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, thumb + QPoint(4, 0));
        EXPECT_FALSE(State().m_bScrollOutline);
        EXPECT_FALSE(State().m_bScrollStarted);
        // A hidden picture comes back with a second toggle, but a deleted one has to be opened
        // again.
        if (hide == ids::ID_CHECK_SHOWHIDE)
            Trigger(ids::ID_CHECK_SHOWHIDE);
        else
            Open();
        EXPECT_TRUE(PictureDrawn());
    }
}

TEST_F(BackdropScrollTest, HeldArrowsAndShaftClicksOutlineFromTheirSecondStep)
{
    Open();
    QScrollBar& bar = *view->horizontalScrollBar();
    // From the middle there is room to step either way. The two cases scroll in opposite
    // directions, and at an end of the range one of them could not move.
    bar.setValue(bar.maximum() / 2);
    struct Case {
        QStyle::SubControl part;
        QAbstractSlider::SliderAction repeat;
    };
    for (const Case& c : {Case{QStyle::SC_ScrollBarAddLine, QAbstractSlider::SliderSingleStepAdd},
                          Case{QStyle::SC_ScrollBarSubPage, QAbstractSlider::SliderPageStepSub}}) {
        const QPoint at = PartCentre(bar, c.part);
        QTest::mousePress(&bar, Qt::LeftButton, {}, at);   // the first step
        EXPECT_TRUE(State().m_bScrollStarted) << c.part;
        EXPECT_FALSE(State().m_bScrollOutline) << c.part;
        // Triggering the action directly stands in for the bar's repeat timer, so the test does
        // not have to wait for it.
        bar.triggerAction(c.repeat);   // what the held button repeats
        EXPECT_TRUE(State().m_bScrollOutline) << c.part;
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, at);
        EXPECT_FALSE(State().m_bScrollOutline) << c.part;
        EXPECT_FALSE(State().m_bScrollStarted) << c.part;
    }
}

TEST_F(BackdropScrollTest, TheWheelOutlinesUntilTheFourthTickOfItsTimer)
{
    // An angle delta of -120 is one notch of an ordinary wheel. sendEvent delivers it before
    // returning, so the state can be checked right away.
    QWheelEvent wheel(QPointF(100, 100), Client()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    CScrollOutline& outline = TrindelViewProbe::ScrollOutline(*view);
    QApplication::sendEvent(Client(), &wheel);
    EXPECT_FALSE(State().m_bScrollOutline) << "nothing to outline without a picture";
    EXPECT_FALSE(outline.IsWheelTimerActive());

    Open();
    QApplication::sendEvent(Client(), &wheel);
    EXPECT_TRUE(State().m_bScrollOutline);
    EXPECT_TRUE(outline.IsWheelTimerActive());
    EXPECT_FALSE(PictureDrawn());
    for (int tick = 1; tick <= 3; ++tick) {
        // Calling the handler directly makes the ticks countable without waiting for real time.
        outline.OnWheelTimer();
        EXPECT_TRUE(State().m_bScrollOutline) << "tick " << tick;
    }
    // Three ticks have passed. Without a restart the next one would end the outline, so surviving
    // three more proves that the count began again.
    QApplication::sendEvent(Client(), &wheel);   // another step starts the count again
    for (int tick = 1; tick <= 3; ++tick)
        outline.OnWheelTimer();
    EXPECT_TRUE(State().m_bScrollOutline);
    outline.OnWheelTimer();
    EXPECT_FALSE(State().m_bScrollOutline);
    EXPECT_FALSE(outline.IsWheelTimerActive());
    EXPECT_TRUE(PictureDrawn());

    // Keys scroll without an end of their own: they count like the wheel.
    QTest::keyClick(view.get(), Qt::Key_Right);
    // The arrow key's step switches to the outline at once, as the wheel's did, with the timer
    // running to end it.
    EXPECT_TRUE(State().m_bScrollOutline);
    EXPECT_TRUE(outline.IsWheelTimerActive());
    view->ResetViewState();
    // A reset has to stop the timer along with the outline, or a late tick would reach a view that
    // has already started afresh.
    EXPECT_FALSE(outline.IsWheelTimerActive());
    EXPECT_FALSE(State().m_bScrollOutline);
}

}  // namespace
