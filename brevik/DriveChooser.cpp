/*
 * Shows the drives and at most one chosen folder as rows of a list and keeps them current by
 * polling. Refresh fetches both anew and calls Fill only when something differs; Fill rebuilds the
 * rows, drives first and the folder last, and restores the choice. The choice itself lives only in
 * the list's current row: Current translates that row back into a volume from m_drives or
 * m_folder. Row positions therefore have to match the order in which Fill adds them.
 */
#include "DriveChooser.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#include "BrevikPrompter.h"
#include "RemovableDrives.h"

namespace {

constexpr int kPollMs = 2000;
constexpr int kRootRole = Qt::UserRole;
// The root path alone does not identify a row, since the chosen folder may be the root of a listed
// drive. This flag tells the two apart.
constexpr int kFolderRole = Qt::UserRole + 1;

}  // namespace

CDriveChooser::CDriveChooser(const BrevikEnvironment& environment, QWidget* parent)
    : QWidget(parent), m_environment(environment)
{
    const BrevikTexts& texts = m_environment.texts;
    m_pNoDrive = new QLabel(texts(BrevikText::NoDrive), this);
    m_pNoDrive->setWordWrap(true);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("drives"));
    m_pList->setIconSize(QSize(32, 32));
    m_pList->setSpacing(2);
    m_pList->setTextElideMode(Qt::ElideMiddle);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pAnotherFolder = new QPushButton(texts(BrevikText::AnotherFolder), this);
    m_pAnotherFolder->setObjectName(QStringLiteral("anotherFolder"));
    // In a dialog, push buttons are auto-default, so Enter could press this one and open the
    // folder choice.
    m_pAnotherFolder->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pNoDrive);
    layout->addWidget(m_pList, 1);
    layout->addWidget(m_pAnotherFolder, 0, Qt::AlignLeft);

    connect(m_pList, &QListWidget::currentRowChanged, this, &CDriveChooser::CurrentChanged);
    connect(m_pAnotherFolder, &QPushButton::clicked, this, &CDriveChooser::OnAnotherFolder);
    connect(&m_poll, &QTimer::timeout, this, &CDriveChooser::Refresh);
    m_drives = m_environment.drives();
    Fill();
    m_poll.start(kPollMs);
}

void CDriveChooser::Refresh()
{
    QList<DriveVolume> drives = m_environment.drives();
    // The folder is looked up again by its path, so a folder that has gone leaves the list just as
    // a drive does.
    std::optional<DriveVolume> folder = m_folder ? FolderVolume(m_folder->rootPath) : std::nullopt;
    // Leaving the list alone when nothing changed avoids rebuilding it, and telling listeners, at
    // every tick.
    if (drives == m_drives && folder == m_folder)
        return;
    m_drives = std::move(drives);
    m_folder = std::move(folder);
    Fill();
}

// Rebuilt whole, keeping the choice while its place is still listed.
void CDriveChooser::Fill()
{
    // The old rows are still there, but m_drives and m_folder are already new. If the chosen drive
    // was removed, Current finds no match and returns nothing, which is how the choice gets
    // dropped.
    const std::optional<DriveVolume> before = Current();
    const bool folderBefore = IsFolderChosen();
    {
        // Clearing and choosing again would each report a change, the first with nothing chosen.
        // Listeners get one signal instead, once the list is complete.
        const QSignalBlocker quiet(m_pList);
        m_pList->clear();
        for (const DriveVolume& drive : m_drives)
            AddItem(drive, false);
        if (m_folder)
            AddItem(*m_folder, true);
        for (int row = 0; before && row < m_pList->count(); ++row) {
            const QListWidgetItem* item = m_pList->item(row);
            if (item->data(kRootRole).toString() == before->rootPath && item->data(kFolderRole).toBool() == folderBefore)
                m_pList->setCurrentRow(row);
        }
    }
    m_pNoDrive->setVisible(m_drives.isEmpty());
    // Sent even when the same place is still chosen, because its details, such as the free space,
    // may be different now.
    emit CurrentChanged();
}

QString CDriveChooser::Details(const DriveVolume& volume) const
{
    const BrevikTexts& texts = m_environment.texts;
    QString details = QDir::toNativeSeparators(volume.rootPath);
    // Free space is of no use on a read-only drive, so the note takes its place. A negative figure
    // means unknown and adds no line.
    if (volume.readOnly)
        details += QLatin1Char('\n') + texts(BrevikText::ReadOnlyDrive);
    else if (volume.bytesAvailable >= 0)
        details += QLatin1Char('\n') +
                   texts(BrevikText::FreeSpace).arg(QLocale::system().formattedDataSize(volume.bytesAvailable));
    return details;
}

void CDriveChooser::AddItem(const DriveVolume& volume, bool isFolder)
{
    const QIcon icon = style()->standardIcon(isFolder ? QStyle::SP_DirIcon : QStyle::SP_DriveHDIcon);
    // A folder row shows the last part of its path. A root such as "/" has no such part, so the
    // volume's name stands in below.
    const QString title = isFolder ? QFileInfo(volume.rootPath).fileName() : volume.name;
    auto* item = new QListWidgetItem(icon, (title.isEmpty() ? volume.name : title) + QLatin1Char('\n') + Details(volume));
    item->setData(kRootRole, volume.rootPath);
    item->setData(kFolderRole, isFolder);
    item->setToolTip(QDir::toNativeSeparators(volume.rootPath));
    m_pList->addItem(item);
}

bool CDriveChooser::ChooseDrive(const QString& rootPath)
{
    for (int row = 0; row < m_pList->count(); ++row) {
        const QListWidgetItem* item = m_pList->item(row);
        // The folder row is passed over even when its path matches, as only a drive is wanted
        // here.
        if (!item->data(kFolderRole).toBool() && item->data(kRootRole).toString() == rootPath) {
            m_pList->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

bool CDriveChooser::ChooseFolder(const QString& folder)
{
    std::optional<DriveVolume> volume = FolderVolume(folder);
    if (!volume)
        return false;
    m_folder = std::move(volume);
    Fill();
    // Fill puts the folder last, so the last row is the new one. It has to be chosen explicitly,
    // since Fill may have restored an earlier choice of a drive.
    m_pList->setCurrentRow(m_pList->count() - 1);
    return true;
}

// A drive that takes designs before one that does not.
void CDriveChooser::ChooseFirstDrive()
{
    // A position in m_drives is also the row number, because Fill adds the drives first and in
    // order. With a read-only drive before a writable one, row 1 is chosen; if none is writable,
    // row 0.
    const auto writable = std::find_if(m_drives.begin(), m_drives.end(), [](const DriveVolume& drive) { return !drive.readOnly; });
    if (!m_drives.isEmpty())
        m_pList->setCurrentRow(writable != m_drives.end() ? static_cast<int>(writable - m_drives.begin()) : 0);
}

void CDriveChooser::OnAnotherFolder()
{
    const QString start = m_folder ? m_folder->rootPath
                                   : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = m_environment.prompter->ChooseFolder(window(), m_environment.texts(BrevikText::ChooseFolderCaption),
                                                                start);
    // An empty answer means no folder was picked, and the list and the choice stay as they are.
    if (!folder.isEmpty())
        ChooseFolder(folder);
}

std::optional<DriveVolume> CDriveChooser::Current() const
{
    const QListWidgetItem* item = m_pList->currentItem();
    if (!item)
        return std::nullopt;
    const QString root = item->data(kRootRole).toString();
    if (item->data(kFolderRole).toBool())
        return m_folder;
    for (const DriveVolume& drive : m_drives)
        if (drive.rootPath == root)
            return drive;
    // Reached when the current row shows a drive that m_drives no longer holds, as happens in Fill
    // before the rows are rebuilt.
    return std::nullopt;
}

bool CDriveChooser::IsFolderChosen() const
{
    const QListWidgetItem* item = m_pList->currentItem();
    return item && item->data(kFolderRole).toBool();
}
