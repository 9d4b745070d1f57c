#pragma once

#include <QString>

class QComboBox;

// The spacing combo of the ribbon: 61 items for the feed after the last
// point, -30..30 length steps (-5.0 to 5.0 mm in steps of 1/6 mm).
namespace spacing_combo {

constexpr int kItemCount = 61;
constexpr int kZeroItem = 30;
constexpr int kDropDownHeight = 280;

// "  %5.1f" of (item - 30) x 5.0 / 30.0.
QString ItemText(int item);
// Empties the combo, fills it with the 61 items, selects item 30 and sets
// the drop-down list's height.
void Fill(QComboBox& combo);
// Selects the item of a spacing value (-30..30).
void Select(QComboBox& combo, int spacing);
// The spacing an item stands for; an index that is no item counts as item 30.
int SpacingOfItem(int item);

}  // namespace spacing_combo
