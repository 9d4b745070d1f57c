#pragma once

#include <QPainter>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

#include "RecordingDevice.h"
#include "document/TrindelDoc.h"
#include "print/WorkingSheet.h"
#include "resources/StringTable.h"

inline QString EnglishString(int id)
{
    return QString::fromUtf8(FindEnglishString(id));
}

// A pattern of its own and the sheet that prints it, with the English texts.
class SheetFixture : public ::testing::Test {
protected:
    CStitch* Add(int length, int width, int attribute = 0)
    {
        CStitch* point = doc.AddPoint();
        point->m_nY = length;
        point->m_nX = width;
        point->m_nAttribute = attribute;
        return point;
    }
    // count points zig-zagging along the length, 3 steps apart.
    void AddZigzag(int count)
    {
        for (int n = 0; n < count; ++n)
            Add(3 * n, n % 2 == 0 ? 10 : -10);
    }

    // Page `page` as drawn on a printable area of 200 mm by heightMm.
    std::vector<Drawn> Record(int page, double heightMm = 287)
    {
        RecordingDevice device(200, heightMm);
        QPainter painter(&device);
        sheet.Prepare(doc);
        sheet.PrintPage(painter, doc, page);
        painter.end();
        return device.Drawings();
    }

    CTrindelDoc doc;
    WorkingSheet sheet{SheetTexts::Load(EnglishString)};
};

inline std::vector<Drawn> OfKind(const std::vector<Drawn>& drawn, Drawn::Kind kind)
{
    std::vector<Drawn> found;
    std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(found),
                 [kind](const Drawn& item) { return item.kind == kind; });
    return found;
}

// The texts in drawing order.
inline QStringList TextsOf(const std::vector<Drawn>& drawn)
{
    QStringList texts;
    for (const Drawn& item : drawn) {
        if (item.kind == Drawn::Kind::Text)
            texts << item.text;
    }
    return texts;
}

// The first text that reads `text`, or a default item.
inline Drawn FindText(const std::vector<Drawn>& drawn, const QString& text)
{
    const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const Drawn& item) {
        return item.kind == Drawn::Kind::Text && item.text == text;
    });
    return found == drawn.end() ? Drawn{} : *found;
}
