#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>
#include <array>

// A rectangle the user moves and sizes with the mouse, in client pixels: a
// hatched border of handle width around it and eight square handles in that
// border, at the corners and the middles of the sides. A press inside the
// rectangle or on its border moves it, a press on a handle moves the edges
// of that handle; the rectangle never gets smaller than the minimum size and
// never turns inside out. It is only geometry: the view draws it and feeds it
// the mouse.
class RectTracker {
public:
    // What a point hits, in the order of the platform's tracker codes.
    enum class Hit {
        Nothing = -1,
        TopLeft,
        TopRight,
        BottomRight,
        BottomLeft,
        Top,
        Right,
        Bottom,
        Left,
        Middle,
    };

    static constexpr int kHandleSize = 16;
    static constexpr int kMinWidth = 50;
    static constexpr int kMinHeight = 50;

    RectTracker() = default;
    explicit RectTracker(const QRect& rect) : m_rect(rect) {}

    const QRect& Rect() const { return m_rect; }
    void SetRect(const QRect& rect) { m_rect = rect; }

    // The rectangle with its border and handles.
    QRect TrueRect() const;
    // The four strips of the hatched border: top, bottom, left, right.
    std::array<QRect, 4> BorderStrips() const;
    // The square of a handle (TopLeft to Left).
    QRect HandleRect(Hit handle) const;
    Hit HitTest(QPoint point) const;

    // The cursor over each part: sizing arrows on the handles, the four-way
    // arrow inside, the standard arrow elsewhere.
    static Qt::CursorShape CursorFor(Hit hit);

    // A drag from a press at `press`; false (and no drag) when it hits nothing.
    bool BeginDrag(QPoint press);
    bool IsDragging() const { return m_dragHit != Hit::Nothing; }
    Hit DragHit() const { return m_dragHit; }
    // The rectangle follows the mouse from the press point.
    void DragTo(QPoint point);
    // Ends the drag; true when the rectangle changed.
    bool EndDrag();
    // Ends the drag and puts the rectangle back where it was.
    void CancelDrag();

private:
    QRect m_rect;
    Hit m_dragHit = Hit::Nothing;
    QPoint m_dragStart;
    QRect m_rectStart;
};
