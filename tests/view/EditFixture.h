#pragma once

#include <QAction>
#include <QCursor>
#include <QPixmap>
#include <QTest>
#include <initializer_list>
#include <vector>

#include "ViewFixture.h"
#include "platform/CommandRouter.h"
#include "platform/ResourceModule.h"
#include "resources/CommandIds.h"

// An editor view whose document and view share one scripted host (list
// pane, selection, status bar, message boxes), with the router that the
// ribbon's buttons trigger.
class EditFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        doc.SetHost(&host);
        doc.OnNewDocument();
        ViewFixture::SetUp();
        router.AddTarget(CommandLink::View, view.get());
        host.calls.clear();
    }

    // A pattern of points at these lengths (widths 0 unless given), as the
    // list pane and the history would hold it after the user made it.
    void Build(std::initializer_list<int> lengths, std::initializer_list<int> widths = {})
    {
        auto width = widths.begin();
        for (const int length : lengths) {
            CStitch* point = doc.AddPoint();
            point->m_nY = length;
            point->m_nX = width != widths.end() ? *width++ : 0;
        }
        State().m_nLastLength = doc.RefillPointList();
        doc.RecordUndoStep();
        host.calls.clear();
    }

    // --- The user's input ---
    void Click(int length, int width, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(view->viewport(), button, {}, PixelOf(length, width));
    }
    // As the window system delivers it: press, release, a double-click press, release.
    void DoubleClick(int length, int width, Qt::MouseButton button = Qt::LeftButton)
    {
        Click(length, width, button);
        QTest::mouseDClick(view->viewport(), button, {}, PixelOf(length, width));
        Release(length, width, button);
    }
    void Press(int length, int width, Qt::MouseButton button)
    {
        QTest::mousePress(view->viewport(), button, {}, PixelOf(length, width));
    }
    void MoveTo(int length, int width) { QTest::mouseMove(view->viewport(), PixelOf(length, width)); }
    void Release(int length, int width, Qt::MouseButton button)
    {
        QTest::mouseRelease(view->viewport(), button, {}, PixelOf(length, width));
    }
    void Drag(int fromLength, int fromWidth, int toLength, int toWidth, Qt::MouseButton button)
    {
        Press(fromLength, fromWidth, button);
        MoveTo(toLength, toWidth);
        Release(toLength, toWidth, button);
    }
    // A ribbon button: the router's action for the command.
    void Trigger(int id)
    {
        router.UpdateCommands();
        router.Action(id)->trigger();
    }
    QAction& Action(int id)
    {
        router.UpdateCommands();
        return *router.Action(id);
    }

    // --- What the user sees ---
    std::vector<int> Lengths() const
    {
        std::vector<int> result;
        for (const auto& point : doc.Stitches())
            result.push_back(point->m_nY);
        return result;
    }
    std::vector<int> Widths() const
    {
        std::vector<int> result;
        for (const auto& point : doc.Stitches())
            result.push_back(point->m_nX);
        return result;
    }
    std::vector<int> RowLengths() const
    {
        std::vector<int> result;
        for (const auto& row : host.rows)
            result.push_back(row.y);
        return result;
    }
    QCursor Cursor() const { return view->viewport()->cursor(); }

    CommandRouter router{ResourceModule::Editor()};
};

// The cursor image shows a red prohibition sign.
inline bool ShowsProhibitionSign(const QCursor& cursor)
{
    const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAlpha(c) > 200 && qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80)
                return true;
        }
    return false;
}

// The cursor's hot spot lies in the middle of a dark ring: see-through at the
// hot spot, opaque dark pixels a few pixels away in all four directions.
inline bool HotSpotIsRingCentre(const QCursor& cursor)
{
    const QPixmap pixmap = cursor.pixmap();
    if (pixmap.isNull())
        return false;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const double ratio = pixmap.devicePixelRatio();
    const QPoint centre = (QPointF(cursor.hotSpot()) * ratio).toPoint();
    if (!image.valid(centre) || qAlpha(image.pixel(centre)) > 64)
        return false;
    const QPoint directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const QPoint d : directions) {
        bool dark = false;
        for (int r = 1; r <= static_cast<int>(6 * ratio); ++r) {
            const QPoint p = centre + d * r;
            if (image.valid(p) && qAlpha(image.pixel(p)) > 200 && qGray(image.pixel(p)) < 64)
                dark = true;
        }
        if (!dark)
            return false;
    }
    return true;
}
