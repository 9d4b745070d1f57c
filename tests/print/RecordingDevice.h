#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QString>
#include <QTransform>
#include <memory>
#include <vector>

// One primitive a page was drawn with, in sheet coordinates (0.1 mm, y up,
// origin at the printable area's top-left corner).
struct Drawn {
    enum class Kind { Line, Rect, Ellipse, Text, Other };
    Kind kind = Kind::Other;
    QLineF line;   // Line
    // Rect, Ellipse: the shape's box; Text: the text's cell, advance wide.
    double left = 0, top = 0, right = 0, bottom = 0;
    QColor pen;        // invalid without a pen
    double penWidth = 0;
    QColor brush;      // invalid without a brush
    QString text;
    QFont font;
    double baseline = 0;   // Text

    double CentreX() const { return (left + right) / 2; }
    double CentreY() const { return (top + bottom) / 2; }
};

// A paint engine that draws nothing and records every line, rectangle,
// ellipse and text with its pen, brush and font.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine(double dpi) : QPaintEngine(QPaintEngine::AllFeatures), m_dDpi(dpi) {}

    std::vector<Drawn> drawn;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawEllipse(const QRectF& rect) override;
    void drawTextItem(const QPointF& p, const QTextItem& item) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override;

private:
    QPointF Sheet(QPointF painter) const;
    Drawn Styled(Drawn::Kind kind) const;
    void Box(Drawn& item, const QRectF& rect) const;

    double m_dDpi;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
};

// A page of the given size in millimetres at the given resolution whose
// drawing is recorded instead of shown.
class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(double widthMm, double heightMm, double dpi = 600);

    const std::vector<Drawn>& Drawings() const { return m_pEngine->drawn; }
    QPaintEngine* paintEngine() const override { return m_pEngine.get(); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    double m_dWidthMm;
    double m_dHeightMm;
    double m_dDpi;
    std::unique_ptr<RecordingEngine> m_pEngine;
};
