#pragma once

#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "ScriptedHost.h"
#include "TrindelViewProbe.h"
#include "document/TrindelDoc.h"
#include "platform/SettingsStore.h"
#include "view/TrindelView.h"

// A screen of exactly 4 pixels per millimetre (0.4 pixels per logical unit).
inline ScreenMetrics FourPixelsPerMm()
{
    return ScreenMetrics::FromLogicalDpi(101.6, 101.6, 1920, 1080);
}

// A shown editor view over a document of its own, on a fixed screen, with the
// settings in a temporary folder. The client area is taller than the zoom-1
// drawing, so there is no vertical scrolling at zoom 1.
class ViewFixture : public ::testing::Test {
protected:
    static constexpr int kViewWidth = 800;
    static constexpr int kViewHeight = 480;

    void SetUp() override { view = MakeView(); }

    std::unique_ptr<CTrindelView> MakeView()
    {
        auto made = std::make_unique<CTrindelView>(settings);
        made->SetScreenMetrics(FourPixelsPerMm());
        made->SetDocument(&doc);
        made->SetHost(&host);
        made->resize(kViewWidth, kViewHeight);
        made->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
        made->OnInitialUpdate();
        return made;
    }

    CStitch* Add(int length, int width, int attribute = 0)
    {
        CStitch* point = doc.AddPoint();
        point->m_nY = length;
        point->m_nX = width;
        point->m_nAttribute = attribute;
        return point;
    }

    void SetZoom(double zoom)
    {
        State().m_dZoomFactor = zoom;
        view->OnInitialUpdate();
    }

    // Client pixel of a pattern position, and of a logical one.
    QPoint PixelOf(int length, int width) const
    {
        return PixelOfLogical(view->PrepareEditDC().ToLogical(length, width));
    }
    QPoint PixelOfLogical(QPoint logical) const
    {
        return view->PrepareEditDC().ToClient(logical, view->ScrollPosition());
    }

    QImage Render() { return view->RenderToImage(); }
    // The view's modes and switches, set directly where a test starts in one.
    ViewState& State() { return TrindelViewProbe::State(*view); }

    QTemporaryDir folder;
    SettingsStore settings = SettingsStore::ForFolder(folder.path());
    CTrindelDoc doc;
    ScriptedHost host;
    std::unique_ptr<CTrindelView> view;
};

// Colours as the user sees them, for readable failures.
inline QRgb Rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}
inline std::string ColorName(QRgb c)
{
    return "RGB(" + std::to_string(qRed(c)) + ", " + std::to_string(qGreen(c)) + ", " + std::to_string(qBlue(c)) + ")";
}
inline std::string PixelName(const QImage& image, QPoint p)
{
    return ColorName(image.pixel(p));
}
// A rectangle as "left, top, right, bottom", with the right and bottom edges
// just outside it as the platform's rectangles have them.
inline std::string EdgesOf(const QRect& r)
{
    return std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.x() + r.width()) + ", " +
           std::to_string(r.y() + r.height());
}
