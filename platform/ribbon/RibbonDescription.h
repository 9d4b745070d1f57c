#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

// What a ribbon shows, read from a ribbon resource (XML). The widget is built
// from this alone, so a language library can carry its own description with
// the same command ids and other labels. The resource's shape:
//
//   <ribbon keyTips="true" tooltipDescriptions="true">
//     <applicationButton label keyTip>  button (with <menu label>), separator,
//                                       recentFiles label id count, mainPanelButton
//     <tabElements>                     button
//     <category label keyTip>
//       <panel label keyTip icon>       button (with <menu>), checkBox, label,
//                                       comboBox width editBox, slider width min max pos,
//                                       separator
//     <quickAccess>                     command id (icon, label for a command shown nowhere else)
//     <contextMenu addToQuickAccess removeFromQuickAccess>
//
// Elements carry id, name (for readers only), label, keyTip and icon.
enum class RibbonElementKind { Button, CheckBox, Label, ComboBox, Slider, Separator };

struct RibbonElementDesc {
    RibbonElementKind kind = RibbonElementKind::Button;
    int id = 0;                 // command id; 0 for labels and separators
    QString name;               // the id's symbolic name, for readers of the resource
    QString label;              // may carry "&" mnemonics and "&&" for a literal ampersand
    QString keyTip;             // empty: the ribbon picks one
    QString icon;               // icon resource name; empty: none
    int width = 0;              // combo box, slider
    int minimum = 0;            // slider
    int maximum = 0;
    int position = 0;
    bool hasEditBox = false;    // combo box
    QString menuLabel;          // heading of the drop-down menu
    std::vector<RibbonElementDesc> menu;   // drop-down items: buttons and separators

    bool HasMenu() const { return !menu.empty(); }
    bool operator==(const RibbonElementDesc&) const = default;
};

struct RibbonPanelDesc {
    QString label;
    QString keyTip;
    QString icon;               // shown when the panel is collapsed to one button
    std::vector<RibbonElementDesc> elements;
    bool operator==(const RibbonPanelDesc&) const = default;
};

struct RibbonCategoryDesc {
    QString label;
    QString keyTip;
    std::vector<RibbonPanelDesc> panels;
    bool operator==(const RibbonCategoryDesc&) const = default;
};

struct RibbonDescription {
    bool keyTips = true;
    bool tooltipDescriptions = true;

    QString applicationLabel;
    QString applicationKeyTip;
    std::vector<RibbonElementDesc> applicationMenu;     // buttons (with sub-menus) and separators
    std::vector<RibbonElementDesc> applicationBottom;   // the main-panel buttons at the menu's foot
    // The recent files under their heading: the commands recentFilesId ..
    // recentFilesId + recentFilesCount - 1, whose texts their owner keeps.
    QString recentFilesLabel;
    int recentFilesId = 0;
    int recentFilesCount = 0;

    std::vector<RibbonElementDesc> tabElements;         // at the right end of the tab row
    std::vector<RibbonCategoryDesc> categories;

    // The quick access toolbar's initial commands, in order. An entry carries
    // its own icon for a command that no other element shows.
    std::vector<RibbonElementDesc> quickAccess;
    QString addToQuickAccessText;
    QString removeFromQuickAccessText;

    // Nothing on malformed XML or an element without the attributes it needs.
    static std::optional<RibbonDescription> Parse(const QByteArray& xml, QString* error = nullptr);

    // The description in a binary form of its own, made from each ribbon
    // resource at build time (fabrino-compile-ribbon, beside the XML as
    // "<id>.ribbon"), so that start-up reads it without parsing XML, which
    // costs more than building the ribbon's first page. Nothing for bytes
    // that are not that form in this version of it.
    QByteArray Compiled() const;
    static std::optional<RibbonDescription> FromCompiled(const QByteArray& bytes);

    bool operator==(const RibbonDescription&) const = default;

    // The first element with the command id: application menu (sub-menus
    // included), tab elements, categories (drop-down items included), quick
    // access entries. nullptr when none has it.
    const RibbonElementDesc* FindElement(int id) const;
};

// A label as the user sees it: mnemonic markers removed, "&&" as "&", and a
// trailing "(&X)" mnemonic dropped ("Quick Print(&Q)" -> "Quick Print").
QString RibbonDisplayText(const QString& label);
