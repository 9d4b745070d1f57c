#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct StringTableEntry;

enum class ResourceType { Ribbon, Dialog, Icon, Cursor, Bitmap };

// The module from which every user-interface resource is taken: the editor's
// own (Qt resources under ":/fabrino" plus the English string table), or a
// loaded language library (Qt resources it registers under its own root, with
// its string table as "strings.tsv" there). Lookups go by type and id, the same
// for both.
class ResourceModule {
public:
    // The editor's own resources.
    static ResourceModule Editor();
    // A language library's resources under root (e.g. ":/fabrino_ja"); strings
    // missing there fall back to English.
    static ResourceModule Library(const QString& root);

    // The text of string id; a missing id gives "#<id>" (and a debug log), never an empty text.
    QString LoadString(int id) const;
    // The text before the line break of a command's string (the status-bar prompt)
    // and the text after it (the tooltip title; empty when there is none).
    QString Prompt(int id) const;
    QString TooltipTitle(int id) const;
    bool HasString(int id) const;
    // The ids of the strings this module carries itself, ascending: the
    // English table's for the editor, the library's own table's otherwise.
    QList<int> OwnStringIds() const;

    // Resource file of the given type and id: <root>/<type>/<id>.<extension>,
    // or of a name (icons): <root>/icons/<name>.svg. A language library may
    // leave out what is the same in every language (icons, cursors): what it
    // lacks comes from the editor's own resources. Empty data when missing.
    QByteArray LoadResource(ResourceType type, int id) const;
    QString ResourcePath(ResourceType type, int id) const;
    QString IconPath(const QString& name) const;

private:
    explicit ResourceModule(QString root);
    QString PathOf(const QString& relativePath) const;

    QString m_root;
};
