/*
 * Finds strings and resource files for a module that is nothing but a root path. A language
 * library is asked first and the editor's own resources fill its gaps; the editor's root goes
 * straight to its own. Strings run through LoadString(), which Prompt() and TooltipTitle() split
 * at the line break, and files through PathOf(). Parsed library tables are shared by all modules
 * with the same root.
 */
#include "ResourceModule.h"

#include <algorithm>

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QMutex>

#include "resources/StringTable.h"

namespace {

constexpr char kEditorRoot[] = ":/fabrino";

const char* Folder(ResourceType type)
{
    switch (type) {
    case ResourceType::Ribbon: return "ribbon";
    case ResourceType::Dialog: return "dialog";
    case ResourceType::Icon: return "icons";
    case ResourceType::Cursor: return "cursors";
    case ResourceType::Bitmap: return "bitmaps";
    }
    return "";
}

const char* Extension(ResourceType type)
{
    switch (type) {
    case ResourceType::Ribbon: return "xml";
    case ResourceType::Dialog: return "json";
    case ResourceType::Icon:
    case ResourceType::Cursor:
    case ResourceType::Bitmap: return "svg";
    }
    return "";
}

// A language library's string table: one "id<TAB>text" line per string, with
// "\n" and "\t" written as escapes. Parsed once per root.
const QHash<int, QString>& LibraryStrings(const QString& root)
{
    static QHash<QString, QHash<int, QString>> tables;
    static QMutex mutex;
    // Held during the parse as well, so two threads asking for the same root do not both read the
    // file.
    QMutexLocker lock(&mutex);
    auto it = tables.find(root);
    if (it != tables.end())
        return *it;
    QHash<int, QString> table;
    QFile file(root + QStringLiteral("/strings.tsv"));
    if (file.open(QIODevice::ReadOnly)) {
        const QString content = QString::fromUtf8(file.readAll());
        for (const QString& line : content.split(QLatin1Char('\n'))) {
            const int tab = line.indexOf(QLatin1Char('\t'));
            bool ok = false;
            const int id = line.left(tab).toInt(&ok);
            // Without a tab, indexOf gives -1 and left(-1) returns the whole line, so a line
            // holding just a number would parse as an id; tab <= 0 rejects it. Blank lines and ids
            // that are no number are skipped too.
            if (tab <= 0 || !ok)
                continue;
            QString text = line.mid(tab + 1);
            text.replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\t"), QStringLiteral("\t"));
            // When an id occurs twice, the later line wins.
            table.insert(id, text);
        }
    }
    // A file that could not be opened leaves an empty table here, so it is tried once per root and
    // its strings come from English.
    return *tables.insert(root, table);
}

bool IsEditor(const QString& root)
{
    return root == QLatin1String(kEditorRoot);
}

}  // namespace

ResourceModule::ResourceModule(QString root) : m_root(std::move(root)) {}

ResourceModule ResourceModule::Editor()
{
    return ResourceModule(QString::fromLatin1(kEditorRoot));
}

ResourceModule ResourceModule::Library(const QString& root)
{
    return ResourceModule(root);
}

bool ResourceModule::HasString(int id) const
{
    if (!IsEditor(m_root) && LibraryStrings(m_root).contains(id))
        return true;
    return FindEnglishString(id) != nullptr;
}

QList<int> ResourceModule::OwnStringIds() const
{
    QList<int> ids;
    if (IsEditor(m_root)) {
        int count = 0;
        const StringTableEntry* entries = EnglishStringTable(count);
        for (int i = 0; i < count; ++i)
            ids.append(entries[i].id);
        return ids;
    }
    ids = LibraryStrings(m_root).keys();
    // QHash keeps no order, so the keys need sorting; the English entries above are taken in the
    // order in which they stand in their table.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString ResourceModule::LoadString(int id) const
{
    if (!IsEditor(m_root)) {
        const auto& table = LibraryStrings(m_root);
        const auto it = table.find(id);
        if (it != table.end())
            return *it;
    }
    // Reached directly by the editor, and by a library for an id its table lacks.
    if (const char* text = FindEnglishString(id))
        return QString::fromUtf8(text);
#ifndef NDEBUG
    qWarning("ResourceModule: string %d is missing", id);
#endif
    return QStringLiteral("#%1").arg(id);
}

QString ResourceModule::Prompt(int id) const
{
    const QString text = LoadString(id);
    // For "Opens a file\nOpen" the prompt is "Opens a file" and the title "Open". A text without a
    // break is all prompt, so a missing id 57 shows "#57" here and gives no title.
    return text.section(QLatin1Char('\n'), 0, 0);
}

QString ResourceModule::TooltipTitle(int id) const
{
    const QString text = LoadString(id);
    const int lineBreak = text.indexOf(QLatin1Char('\n'));
    return lineBreak < 0 ? QString() : text.mid(lineBreak + 1);
}

// The file below this module's root, or the editor's own when a language library lacks it.
QString ResourceModule::PathOf(const QString& relativePath) const
{
    const QString path = m_root + QLatin1Char('/') + relativePath;
    // The editor's path is returned without a check, as there is nothing left to fall back on; the
    // file may therefore be absent, and LoadResource() then returns empty data.
    if (IsEditor(m_root) || QFile::exists(path))
        return path;
    return QLatin1String(kEditorRoot) + QLatin1Char('/') + relativePath;
}

QString ResourceModule::ResourcePath(ResourceType type, int id) const
{
    // An icon with id 12 is looked up as "icons/12.svg" below the root.
    return PathOf(QStringLiteral("%1/%2.%3").arg(QLatin1String(Folder(type))).arg(id).arg(QLatin1String(Extension(type))));
}

QString ResourceModule::IconPath(const QString& name) const
{
    return PathOf(QStringLiteral("icons/%1.svg").arg(name));
}

QByteArray ResourceModule::LoadResource(ResourceType type, int id) const
{
    QFile file(ResourcePath(type, id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
