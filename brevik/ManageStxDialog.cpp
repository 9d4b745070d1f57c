/*
 * Lists the designs in one folder and copies, renames or deletes them. The drive chooser decides
 * the folder; its change signal leads to OnDestinationChanged, which gives the folder to the
 * model, and the view shows that model through a sorting proxy. UpdateCommands then sets which
 * commands can run from the selection and the destination. The commands ask the chooser or the
 * selection afresh when they start, and questions and messages go through the environment's
 * prompter.
 */
#include "ManageStxDialog.h"

#include <QAction>
#include <algorithm>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>
#include <QVBoxLayout>

#include "BrevikPrompter.h"
#include "DesignListModel.h"
#include "DesignWriter.h"
#include "DriveChooser.h"
#include "RemovableDrives.h"

namespace {

const QSize kDrawingSize(120, 30);

QString DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

// Builds the widgets first, then the commands, and connects the signals last, so that no handler
// runs on a half-built dialog. The environment is kept by reference and must outlive the dialog.
CManageStxDialog::CManageStxDialog(const BrevikEnvironment& environment, QWidget* parent)
    : QDialog(parent), m_environment(environment)
{
    const BrevikTexts& texts = m_environment.texts;
    setWindowTitle(texts(BrevikText::ManagerTitle));

    m_pDrives = new CDriveChooser(m_environment, this);
    m_pModel = new CDesignListModel(m_environment.texts, this);
    m_pModel->SetDrawingSize(kDrawingSize, devicePixelRatioF());
    // Rename does the work on the disk for the model and answers true only when the file has its
    // new name.
    m_pModel->SetRenamer([this](const QString& fileName, const QString& typed) { return Rename(fileName, typed); });
    // The proxy sorts, so a row number of the view is not a row number of the model; indexes from
    // the selection have to pass through mapToSource first.
    m_pSorted = new QSortFilterProxyModel(this);
    m_pSorted->setSourceModel(m_pModel);
    m_pSorted->setSortRole(CDesignListModel::kSortRole);
    m_pSorted->setSortCaseSensitivity(Qt::CaseInsensitive);

    m_pDesigns = new QTreeView(this);
    m_pDesigns->setObjectName(QStringLiteral("designs"));
    m_pDesigns->setModel(m_pSorted);
    m_pDesigns->setRootIsDecorated(false);
    // The rows all have the drawing's height: the view asks only the rows it shows.
    m_pDesigns->setUniformRowHeights(true);
    m_pDesigns->setIconSize(kDrawingSize);
    m_pDesigns->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pDesigns->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pDesigns->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_pDesigns->setSortingEnabled(true);
    m_pDesigns->sortByColumn(CDesignListModel::Name, Qt::AscendingOrder);
    m_pDesigns->setAllColumnsShowFocus(true);
    const int em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    QHeaderView* header = m_pDesigns->header();
    header->setStretchLastSection(false);
    // Fixed widths (measuring the rows would read every file), never narrower than the column's title.
    const auto width = [&](int column, int least) {
        // A title 6 em wide over a column with a least width of 5 em gives 6 + 3 = 9 em.
        const QString title = m_pModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        header->resizeSection(column, std::max(least, fontMetrics().horizontalAdvance(title) + 3 * em));
    };
    width(CDesignListModel::Name, 14 * em);
    width(CDesignListModel::Drawing, kDrawingSize.width() + 2 * em);
    width(CDesignListModel::Points, 5 * em);
    width(CDesignListModel::Size, 8 * em);
    header->setSectionResizeMode(CDesignListModel::Modified, QHeaderView::Stretch);

    m_pCount = new QLabel(this);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_pDesigns, 1);
    rightLayout->addWidget(m_pCount);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_pDrives);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({20 * em, 52 * em});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    // Needs the list, which the actions are attached to, and the dialog's layout, which the button
    // row is added to.
    BuildCommands();
    resize(QSize(84 * em, 36 * em).expandedTo(sizeHint()));

    connect(m_pDrives, &CDriveChooser::CurrentChanged, this, &CManageStxDialog::OnDestinationChanged);
    // A model reset empties the selection without a selectionChanged signal, so the commands and
    // the count have to follow the reset itself.
    connect(m_pModel, &QAbstractItemModel::modelReset, this, &CManageStxDialog::UpdateCommands);
    connect(m_pDesigns->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CManageStxDialog::UpdateCommands);
    m_pDrives->ChooseFirstDrive();
    // Called directly as well, so the list and the commands are set even when no drive was there
    // to choose; a second call for the same folder does not load it again.
    OnDestinationChanged();
}

void CManageStxDialog::Command::SetEnabled(bool enabled) const
{
    button->setEnabled(enabled);
    action->setEnabled(enabled);
}

void CManageStxDialog::BuildCommands()
{
    const BrevikTexts& texts = m_environment.texts;
    auto* buttons = new QDialogButtonBox(this);
    const auto command = [&](BrevikText text, const char* name, const QKeySequence& key,
                             void (CManageStxDialog::*run)()) {
        Command made;
        made.button = buttons->addButton(texts(text), QDialogButtonBox::ActionRole);
        made.button->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default otherwise, and Enter pressed in the list could
        // then start a command such as Delete.
        made.button->setAutoDefault(false);
        connect(made.button, &QPushButton::clicked, this, run);
        made.action = new QAction(texts(text), m_pDesigns);
        made.action->setShortcut(key);
        // The key counts only while the list itself has the focus, so Delete pressed in the open
        // name editor removes a character and not the file.
        made.action->setShortcutContext(Qt::WidgetShortcut);
        connect(made.action, &QAction::triggered, this, run);
        m_pDesigns->addAction(made.action);
        return made;
    };
    m_copyToDrive = command(BrevikText::CopyToDrive, "copyToDrive", {}, &CManageStxDialog::CopyToDrive);
    m_copyToComputer = command(BrevikText::CopyToComputer, "copyToComputer", {}, &CManageStxDialog::CopyToComputer);
    // No key is given here because the view's own edit key already starts a rename.
    m_rename = command(BrevikText::Rename, "rename", {}, &CManageStxDialog::RenameCurrent);
    m_delete = command(BrevikText::Delete, "delete", QKeySequence::Delete, &CManageStxDialog::DeleteSelected);
    m_pDesigns->setContextMenuPolicy(Qt::ActionsContextMenu);
    QPushButton* close = buttons->addButton(texts(BrevikText::CloseButton), QDialogButtonBox::RejectRole);
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout()->addWidget(buttons);
}

void CManageStxDialog::OnDestinationChanged()
{
    const std::optional<DriveVolume> destination = m_pDrives->Current();
    const QString folder = destination ? destination->rootPath : QString();
    // Loading is skipped for an unchanged folder, which keeps the rows and the selection; without
    // a destination the folder is an empty string.
    if (folder != m_pModel->Folder())
        m_pModel->SetFolder(folder);
    UpdateCommands();
}

// On a drive with ten designs and three selected, Copy to Computer and Delete are on, Rename is
// off and the count says 10, since it counts rows and not the selection.
void CManageStxDialog::UpdateCommands()
{
    const int selected = static_cast<int>(SelectedFileNames().size());
    const bool hasDestination = m_pDrives->Current().has_value();
    m_copyToDrive.SetEnabled(hasDestination);
    m_copyToComputer.SetEnabled(selected > 0);
    m_rename.SetEnabled(selected == 1);
    m_delete.SetEnabled(selected > 0);
    m_pCount->setText(hasDestination ? m_environment.texts(BrevikText::DesignCount).arg(m_pModel->rowCount())
                                     : QString());
}

QStringList CManageStxDialog::SelectedFileNames() const
{
    QStringList names;
    for (const QModelIndex& row : m_pDesigns->selectionModel()->selectedRows(CDesignListModel::Name))
        names << m_pModel->FileName(m_pSorted->mapToSource(row).row());
    return names;
}

void CManageStxDialog::Tell(const QString& text)
{
    m_environment.prompter->Tell(this, m_environment.texts(BrevikText::ErrorCaption), text,
                                 BrevikPrompter::Icon::Error);
}

// Only designs the machine can read go onto the drive.
void CManageStxDialog::CopyToDrive()
{
    const std::optional<DriveVolume> destination = m_pDrives->Current();
    if (!destination)
        return;
    const BrevikTexts& texts = m_environment.texts;
    const DesignWriter writer(*destination);
    const QStringList files = m_environment.prompter->ChooseFiles(this, texts(BrevikText::CopyToDriveCaption),
                                                                  DocumentsFolder(), texts(BrevikText::StxFilter));
    for (const QString& file : files) {
        const QString fileName = QFileInfo(file).fileName();
        bool read = false;
        const QByteArray bytes = DesignSummary::ReadDesignBytes(file, &read);
        const DesignSummary design = read ? DesignSummary::FromBytes(bytes) : DesignSummary{};
        if (!design.readable) {
            Tell(texts(BrevikText::NotADesign).arg(fileName, texts(design.refusal)));
            continue;
        }
        // After a failed write the next file still gets its turn, unless the drive's folder has
        // gone, when each further file would fail too.
        if (!writer.WriteAsking(fileName, bytes, m_environment, this) && !QFileInfo(destination->rootPath).isDir())
            break;
    }
    m_pModel->Reload();
}

void CManageStxDialog::CopyToComputer()
{
    const QStringList names = SelectedFileNames();
    if (names.isEmpty())
        return;
    const QString folder = m_environment.prompter->ChooseFolder(
        this, m_environment.texts(BrevikText::CopyToComputerCaption), DocumentsFolder());
    // A cancelled choice gives an empty path, for which FolderVolume returns nothing.
    const std::optional<DriveVolume> destination = FolderVolume(folder);
    if (!destination)
        return;
    const DesignWriter writer(*destination);
    for (const QString& name : names) {
        // The bytes are copied as they are, without parsing, so a file that cannot be read as a
        // design can still be copied.
        QFile file(QDir(m_pModel->Folder()).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            Tell(m_environment.texts(BrevikText::Unreadable) + QStringLiteral("\n") + name);
            continue;
        }
        writer.WriteAsking(name, file.readAll(), m_environment, this);
    }
}

void CManageStxDialog::RenameCurrent()
{
    const QModelIndexList rows = m_pDesigns->selectionModel()->selectedRows(CDesignListModel::Name);
    if (rows.size() != 1)
        return;
    m_pDesigns->setCurrentIndex(rows.front());
    m_pDesigns->edit(rows.front());
}

// Returns false both for a refusal, which has been explained by then, and for an unchanged name,
// which passes in silence.
bool CManageStxDialog::Rename(const QString& fileName, const QString& typed)
{
    const std::optional<DriveVolume> destination = m_pDrives->Current();
    if (!destination)
        return false;
    const BrevikTexts& texts = m_environment.texts;
    const DesignWriter writer(*destination);
    const QString newName = DesignWriter::DesignFileName(typed);
    if (newName == fileName)
        return false;
    const WriteOutcome outcome = writer.Check(newName);
    if (outcome != WriteOutcome::Written) {
        Tell(writer.Message(outcome, newName, texts));
        return false;
    }
    // A change of case only is the same file on FAT, not another one.
    if (writer.Exists(newName) && newName.compare(fileName, Qt::CaseInsensitive) != 0) {
        Tell(texts(BrevikText::NameTaken).arg(newName));
        return false;
    }
    // Renaming rose.stx to ROSE.stx gets here even though FAT reports the name as existing. Where
    // case matters and ROSE.stx is another file, QFile::rename refuses to overwrite it and the
    // failure is told.
    if (!QFile::rename(writer.PathOf(fileName), writer.PathOf(newName))) {
        Tell(texts(BrevikText::RenameFailed).arg(fileName));
        return false;
    }
    return true;
}

void CManageStxDialog::DeleteSelected()
{
    const QStringList names = SelectedFileNames();
    const std::optional<DriveVolume> destination = m_pDrives->Current();
    if (names.isEmpty() || !destination)
        return;
    const BrevikTexts& texts = m_environment.texts;
    // Both values go into one arg call, which fills the places in a single pass, so a file name
    // containing %2 is left as it is; the number is made a string for that form.
    const QString question = names.size() == 1
                                 ? texts(BrevikText::DeleteOne).arg(names.front(), destination->name)
                                 : texts(BrevikText::DeleteMany).arg(QString::number(names.size()), destination->name);
    if (!m_environment.prompter->Ask(this, texts(BrevikText::ConfirmCaption), question))
        return;
    for (const QString& name : names)
        if (!QFile::remove(QDir(destination->rootPath).filePath(name)))
            Tell(texts(BrevikText::DeleteFailed).arg(name));
    m_pModel->Reload();
}
