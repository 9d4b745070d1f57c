#include "TrindelView.h"

#include <QApplication>

#include "BackdropGeometry.h"
#include "BackdropPicture.h"
#include "BackdropTracker.h"
#include "ViewStringIds.h"
#include "resources/CommandIds.h"

// The backdrop picture: its five commands on the View tab and its drawing as
// the first layer of the view, under the grid and the pattern. The picture
// belongs to the view alone; nothing of it is saved.

namespace {

constexpr QRgb kFrameColor = 0xff000000;
constexpr int kHatchSpacing = 8;   // pixels between the diagonal lines of the frame's border

// The wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Diagonal lines (x + y a multiple of kHatchSpacing, in client pixels) across a strip.
void Hatch(ViewCanvas& canvas, const QRect& strip)
{
    const int first = strip.left() + strip.top();
    const int last = strip.right() + strip.bottom();
    const int start = first + ((kHatchSpacing - first % kHatchSpacing) % kHatchSpacing);
    for (int sum = start; sum <= last; sum += kHatchSpacing) {
        const int top = std::max(strip.top(), sum - strip.right());
        const int bottom = std::min(strip.bottom(), sum - strip.left());
        // Down and to the left, one pixel per row; the end point is left out.
        canvas.Line(QPoint(sum - top, top), QPoint(sum - bottom - 1, bottom + 1), CanvasPen{kFrameColor, false});
    }
}

void DrawTrackerFrame(ViewCanvas& canvas, const QRect& rect)
{
    const RectTracker tracker(rect);
    for (const QRect& strip : tracker.BorderStrips())
        Hatch(canvas, strip);
    for (const RectTracker::Hit handle :
         {RectTracker::Hit::TopLeft, RectTracker::Hit::TopRight, RectTracker::Hit::BottomRight,
          RectTracker::Hit::BottomLeft, RectTracker::Hit::Top, RectTracker::Hit::Right, RectTracker::Hit::Bottom,
          RectTracker::Hit::Left})
        canvas.Fill(tracker.HandleRect(handle), kFrameColor);
}

}  // namespace

bool CTrindelView::HasBackdropCommand(int id)
{
    switch (id) {
    case ids::ID_ILLUST_OPEN:
    case ids::ID_CHECK_FIXILLUST:
    case ids::ID_CHECK_SHOWHIDE:
    case ids::ID_CHECK_PALECOLOR:
    case ids::ID_ILLUST_ERASE:
        return true;
    default:
        return false;
    }
}

void CTrindelView::OnBackdropCommand(int id)
{
    switch (id) {
    case ids::ID_ILLUST_OPEN: OnIllustOpen(); break;
    case ids::ID_CHECK_FIXILLUST: OnCheckFixIllust(); break;
    case ids::ID_CHECK_SHOWHIDE: OnCheckShowHide(); break;
    case ids::ID_CHECK_PALECOLOR: OnCheckPaleColor(); break;
    case ids::ID_ILLUST_ERASE: OnIllustErase(); break;
    default: break;
    }
}

// The buttons are always enabled; the three check boxes show the state.
bool CTrindelView::OnUpdateBackdropCommand(int id, CommandState& state) const
{
    state.enabled = true;
    switch (id) {
    case ids::ID_CHECK_FIXILLUST: state.checked = m_imgIllust && m_state.m_bFixIllust; return true;
    case ids::ID_CHECK_SHOWHIDE: state.checked = m_state.m_bShowIllust; return true;
    case ids::ID_CHECK_PALECOLOR: state.checked = m_state.m_bPaleColor; return true;
    default: return false;
    }
}

void CTrindelView::DropBackdrop()
{
    m_imgIllust.reset();
    m_state.m_bShowIllust = false;
    m_state.m_bPaleColor = false;
    m_state.m_bFixIllust = true;
}

// A new picture replaces the old one, visible and unlocked, ready to be
// placed: 90 mm of the zoom-1 drawing high at the left of the client area,
// over the grid's full height. A file that cannot be read leaves no picture
// at all and says nothing.
void CTrindelView::OnIllustOpen()
{
    const std::optional<std::string> path = Host().AskPicturePath();
    if (!path) {
        UpdateAllViews();
        return;
    }
    DropBackdrop();
    QImage pixels;
    {
        const WaitCursor wait;
        pixels = BackdropPicture::Read(QString::fromStdString(*path));
    }
    if (!pixels.isNull()) {
        m_imgIllust = std::make_unique<BackdropPicture>(std::move(pixels));
        m_state.m_bShowIllust = true;
        m_state.m_bPaleColor = false;
        m_state.m_bFixIllust = false;
        const QRect client = backdrop::InitialRect(m_imgIllust->Size(), m_state.m_dZoomFactor, m_screen);
        // Across it becomes a canvas position; down it keeps the client
        // position, so the picture covers the drawing's height however the
        // view is scrolled.
        const QPoint scroll = backdrop::CanvasScroll(m_state.m_dZoomFactor, m_screen, ScrollPosition());
        m_state.m_rectIllust = client.translated(scroll.x(), 0);
    }
    UpdateAllViews();
}

// Unlocking shows the picture.
void CTrindelView::OnCheckFixIllust()
{
    if (!m_imgIllust)
        return;
    m_state.m_bFixIllust = !m_state.m_bFixIllust;
    if (!m_state.m_bFixIllust)
        m_state.m_bShowIllust = true;
    UpdateAllViews();
}

// Hiding locks the picture.
void CTrindelView::OnCheckShowHide()
{
    if (!m_imgIllust)
        return;
    m_state.m_bShowIllust = !m_state.m_bShowIllust;
    if (!m_state.m_bShowIllust)
        m_state.m_bFixIllust = true;
    UpdateAllViews();
}

// The pixels themselves are changed, not their drawing.
void CTrindelView::OnCheckPaleColor()
{
    if (!m_imgIllust)
        return;
    m_state.m_bPaleColor = !m_state.m_bPaleColor;
    {
        const WaitCursor wait;
        if (m_state.m_bPaleColor)
            m_imgIllust->MakePale();
        else
            m_imgIllust->UndoPale();
    }
    UpdateAllViews();
}

void CTrindelView::OnIllustErase()
{
    if (!m_imgIllust)
        return;
    MessageRequest request;
    request.textId = ids::IDS_ERASE_BACKDROP;
    request.captionId = ids::IDS_CAPTION_ERASE_BACKDROP;
    request.icon = MessageIcon::Question;
    request.buttons = MessageButtons::YesNo;
    if (Host().ShowMessage(request) == IDYES)
        DropBackdrop();
    UpdateAllViews();
}

BackdropLayerKey CTrindelView::BackdropKey() const
{
    BackdropLayerKey key;
    if (!m_pDocument || !m_state.m_bShowIllust)
        return key;
    key.rect = m_pBackdropTracker->ClientRect();
    // While the frame is dragged it is drawn over everything else instead.
    key.frame = (!m_state.m_bFixIllust || m_state.m_bScrollOutline) && !m_pBackdropTracker->IsTracking();
    key.picture = m_imgIllust && !m_state.m_bScrollOutline;
    key.serial = m_imgIllust ? m_imgIllust->Serial() : 0;
    return key;
}

void CTrindelView::DrawBackdrop(ViewCanvas& canvas, QSize client)
{
    const BackdropLayerKey key = BackdropKey();
    if (key.frame)
        DrawTrackerFrame(canvas, key.rect);
    if (!key.picture)
        return;
    const BackdropPicture::Placed placed = m_imgIllust->Stretched(key.rect, client);
    if (placed.image)
        canvas.Picture(*placed.image, placed.topLeft);
}

void CTrindelView::DrawTrackedFrame(ViewCanvas& canvas)
{
    if (m_pBackdropTracker->IsTracking())
        DrawTrackerFrame(canvas, m_pBackdropTracker->TrackedRect());
}
