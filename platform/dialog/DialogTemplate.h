#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

enum class DialogControlKind { Button, Edit, Trackbar, UpDown, ComboBox, Radio, Label, GroupBox };

// Style flags of a control, as a dialog resource names them.
enum DialogControlFlag : unsigned {
    kDialogHidden = 1u << 0,      // created but not shown
    kDialogReadOnly = 1u << 1,    // edit: displays only
    kDialogDefault = 1u << 2,     // button: pressed by Enter
    kDialogGroup = 1u << 3,       // starts a group (radio buttons)
    kDialogNoTicks = 1u << 4,     // trackbar without tick marks
    kDialogHorizontal = 1u << 5,  // up-down: arrows side by side
    kDialogArrowKeys = 1u << 6,   // up-down: the arrow keys step it
    kDialogSorted = 1u << 7,      // combo box: items kept in text order
    kDialogVScroll = 1u << 8,     // combo box: vertical scroll bar in the list
};

// Controls without an id (labels, group boxes) carry this one.
constexpr int kDialogStaticId = -1;

struct DialogControlTemplate {
    int id = kDialogStaticId;
    DialogControlKind kind = DialogControlKind::Label;
    QString text;
    unsigned flags = 0;
    QRect rect;   // dialog units

    bool Has(DialogControlFlag flag) const { return (flags & flag) != 0; }
};

// A dialog layout resource: caption, client size and controls in dialog units,
// the dialog font, and the controls in tab order. Stored as JSON:
//
//   { "caption": "Settings", "size": [200, 100],
//     "font": { "family": "MS Shell Dlg", "pointSize": 8 },
//     "controls": [
//       { "id": 1, "kind": "button", "text": "OK", "flags": ["default"], "rect": [10, 80, 50, 14] },
//       { "kind": "label", "text": "Name:", "rect": [10, 10, 40, 8] } ] }
//
// Kinds: button, edit, trackbar, updown, combobox, radio, label, groupbox.
// Flags: hidden, readonly, default, group, noticks, horizontal, arrowkeys,
// sorted, vscroll.
struct DialogTemplate {
    QString caption;
    QSize size;   // client area, dialog units
    QString fontFamily;
    int pointSize = 8;
    std::vector<DialogControlTemplate> controls;

    // The layout described by json; nothing (and the reason in error) when the
    // text is not a complete, well-formed layout.
    static std::optional<DialogTemplate> Parse(const QByteArray& json, QString* error = nullptr);
};
