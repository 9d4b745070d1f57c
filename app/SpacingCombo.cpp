#include "SpacingCombo.h"

#include <QComboBox>
#include <QStringList>

#include "platform/ribbon/RibbonComboBox.h"

namespace spacing_combo {

QString ItemText(int item)
{
    // Item 33 gives 3 * 5.0 / 30.0 = 0.5; the 5.0 makes the arithmetic floating point, so the
    // fraction survives.
    return QString::asprintf("  %5.1f", (item - kZeroItem) * 5.0 / 30.0);
}

void Fill(QComboBox& combo)
{
    // Added in one insertion: one by one, each would have the box update itself.
    QStringList texts;
    texts.reserve(kItemCount);
    for (int item = 0; item < kItemCount; ++item)
        texts.append(ItemText(item));
    combo.clear();
    combo.addItems(texts);
    combo.setCurrentIndex(kZeroItem);
    if (auto* ribbonCombo = qobject_cast<CRibbonComboBox*>(&combo))
        ribbonCombo->SetDropDownHeight(kDropDownHeight);
}

void Select(QComboBox& combo, int spacing)
{
    // Spacing -30 selects index 0, and 30 selects index 60.
    combo.setCurrentIndex(spacing + kZeroItem);
}

int SpacingOfItem(int item)
{
    // An empty combo answers -1, which would be a spacing outside -30..30.
    if (item < 0 || item >= kItemCount)
        item = kZeroItem;
    return item - kZeroItem;
}

}  // namespace spacing_combo
