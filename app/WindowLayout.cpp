#include "WindowLayout.h"

#include <QMainWindow>
#include <QStringList>

#include "platform/SettingsNames.h"
#include "platform/SettingsStore.h"

namespace window_layout {

namespace {

// Raises when the layout of the panes changes form, so an older one is not taken.
constexpr int kPanesVersion = 1;

// Qt's layouts are bytes; the store keeps text, which every settings format can hold.
void WriteBytes(SettingsStore& settings, const char* entry, const QByteArray& bytes)
{
    settings.WriteProfileString(settings::kSectionWorkspace, entry, QString::fromLatin1(bytes.toBase64()));
}

std::optional<QByteArray> ReadBytes(const SettingsStore& settings, const char* entry)
{
    const QString text = settings.GetProfileString(settings::kSectionWorkspace, entry, QString());
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (text.isEmpty() || !decoded)
        return std::nullopt;
    return *decoded;
}

}  // namespace

void Save(SettingsStore& settings, const QMainWindow& frame, const QList<int>& quickAccess)
{
    WriteBytes(settings, settings::kMainWindow, frame.saveGeometry());
    WriteBytes(settings, settings::kPanes, frame.saveState(kPanesVersion));
    QStringList ids;
    for (int id : quickAccess)
        ids << QString::number(id);
    settings.WriteProfileString(settings::kSectionWorkspace, settings::kQuickAccess, ids.join(QLatin1Char(' ')));
}

// Qt moves a window that would lie off every screen onto one.
bool RestoreGeometry(const SettingsStore& settings, QMainWindow& frame)
{
    const auto geometry = ReadBytes(settings, settings::kMainWindow);
    return geometry && frame.restoreGeometry(*geometry);
}

// Qt checks the whole state before it applies any of it, and keeps a floating
// pane within reach of a screen.
bool RestorePanes(const SettingsStore& settings, QMainWindow& frame)
{
    const auto state = ReadBytes(settings, settings::kPanes);
    return state && frame.restoreState(*state, kPanesVersion);
}

// An empty toolbar is a toolbar too; a list with anything but ids in it is damaged.
std::optional<QList<int>> StoredQuickAccess(const SettingsStore& settings)
{
    if (!settings.HasProfileEntry(settings::kSectionWorkspace, settings::kQuickAccess))
        return std::nullopt;
    QList<int> ids;
    const QString text = settings.GetProfileString(settings::kSectionWorkspace, settings::kQuickAccess, QString());
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = word.toInt(&ok);
        if (!ok)
            return std::nullopt;
        ids << id;
    }
    return ids;
}

}  // namespace window_layout
