#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

// A pair of arrow buttons that steps a position within a range, standing on
// its own beside the controls that show the value. Holding an arrow (or an
// arrow key) repeats the step, and the step grows with the time held, as the
// acceleration table says. Every step is reported, also one that a limit
// stopped, and the end of holding is reported once.
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    // From `seconds` of holding on, each step moves by `step`.
    struct Accel {
        int seconds;
        int step;
    };

    explicit UpDownControl(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The up (or right) arrow moves towards upper, which may be below lower.
    void SetRange(int lower, int upper);
    int GetLower() const { return m_nLower; }
    int GetUpper() const { return m_nUpper; }
    // Out-of-range positions are taken as the nearest limit.
    void SetPos(int pos);
    int GetPos() const { return m_nPos; }
    void SetAccel(std::vector<Accel> table);
    // Up/Right and Down/Left step the control while it has the keyboard focus.
    void SetArrowKeys(bool arrowKeys);
    Qt::Orientation Orientation() const { return m_orientation; }
    // The time source of the acceleration, in milliseconds (tests set their own).
    void SetClock(std::function<qint64()> milliseconds);

    // One repeated step of the arrow being held; the repeat timer calls it.
    void RepeatStep();

    QSize sizeHint() const override;

signals:
    void PositionChanged(int pos);
    void ScrollEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Arrow { None, Down, Up };

    Arrow ArrowAt(const QPoint& point) const;
    QRect ArrowRect(Arrow arrow) const;
    Arrow KeyArrow(int key) const;
    void BeginHold(Arrow arrow, bool byMouse);
    void EndHold();
    void Step();
    int CurrentStep() const;

    Qt::Orientation m_orientation;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nPos = 0;
    std::vector<Accel> m_accel{{0, 1}};
    bool m_bArrowKeys = false;
    std::function<qint64()> m_clock;

    Arrow m_held = Arrow::None;
    bool m_bHeldByMouse = false;
    bool m_bPointerOnArrow = false;
    qint64 m_nHoldStart = 0;
    QTimer m_repeat;
};
