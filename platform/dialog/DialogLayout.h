#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

#include "DialogTemplate.h"
#include "DialogUnits.h"

class QButtonGroup;
class QDialog;
class QFont;
class QRadioButton;
class QWidget;
class ResourceModule;

// How a trackbar or an up-down was moved, for one scroll handler of the dialog.
enum class ScrollCode {
    LineOrPage,   // trackbar: keyboard, wheel or a click beside the thumb; the new position
    Thumb,        // trackbar thumb dragged to the position, or an up-down arrow stepped to it
    EndScroll,    // the move is over (key done, mouse released)
};

// The child widgets of a dialog built from a dialog layout resource, found by
// their control ids. Trackbars are QSliders, up-downs UpDownControls, and
// radio buttons form groups from a control flagged "group" to the next one.
class DialogLayout {
public:
    using ScrollHandler = std::function<void(int id, ScrollCode code, int pos)>;

    // Reads dialog layout id from the module and builds it into dialog; false,
    // with the dialog untouched, when the layout is missing or malformed.
    bool Load(QDialog& dialog, const ResourceModule& resources, int id, QString* error = nullptr);
    // Caption, font, fixed client size and the controls, in tab order.
    void Build(QDialog& dialog, const DialogTemplate& layout);

    // The font a layout names; a family the system lacks (such as the
    // dialog alias "MS Shell Dlg") becomes the application's font.
    static QFont DialogFont(const QString& family, int pointSize);

    QWidget* Control(int id) const;
    template <class T>
    T* ControlAs(int id) const
    {
        return qobject_cast<T*>(Control(id));
    }
    const DialogUnits& Units() const { return m_units; }

    // The group of radio buttons that firstId starts: the index, in tab order,
    // of the checked one (-1 when none is), and checking the one at index
    // (none for an index outside the group).
    bool StartsRadioGroup(int id) const { return GroupStartingAt(id) != nullptr; }
    int RadioIndex(int firstId) const;
    void SetRadioIndex(int firstId, int index);
    std::vector<QRadioButton*> RadioButtons() const;

    // Adds an item to a combo box, in text order when it is sorted; the item's index.
    int AddString(int comboId, const QString& text);

    // Reports every move of the dialog's trackbars and up-downs.
    void ConnectScroll(const ScrollHandler& handler);

private:
    struct RadioGroup {
        QButtonGroup* buttons = nullptr;
        std::vector<QRadioButton*> members;
    };

    QWidget* Create(QDialog& dialog, const DialogControlTemplate& control);
    void AddRadio(QDialog& dialog, QRadioButton* radio, bool startsGroup);
    const RadioGroup* GroupStartingAt(int firstId) const;

    DialogUnits m_units;
    QHash<int, QPointer<QWidget>> m_controls;
    std::vector<RadioGroup> m_groups;
    QSet<int> m_sortedCombos;
};
