#pragma once

#include <QRect>
#include <QScrollBar>
#include <array>

// The point list's vertical scroll bar. Every appended row changes its range,
// and a scroll bar repaints itself on every change of range or value, though
// over hundreds of rows its handle moves by a pixel only every few rows. This
// one repaints only when a change moves one of its parts or brings the value
// to an end or away from it; painting it is far from free (the style fills
// its groove and handle with gradients).
class CStitchListScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit CStitchListScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What of the bar's picture depends on its range and value: where the
    // style places its parts, and whether the value stands at an end.
    struct Look {
        std::array<QRect, 6> parts;
        bool atMinimum = false;
        bool atMaximum = false;

        bool operator==(const Look&) const = default;
    };

    Look CurrentLook() const;
    void RepaintIfChanged();

    Look m_painted;
    bool m_bPainted = false;
    bool m_bCheckPending = false;
};
