/*
 * Shows one design with its drawing and point count, lets the user pick a name and a place, and
 * writes it there. The constructor parses the design once; changes of drive or name lead to
 * UpdateWriteButton, and the Write button leads to OnWrite. The dialog closes as accepted only
 * after a write succeeded, with the place stored for the caller to read.
 */
#include "WriteSendStxDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DesignDrawing.h"
#include "DesignWriter.h"
#include "DriveChooser.h"

namespace {

const QSize kDrawingSize(200, 48);

}  // namespace

// The environment is held by reference and has to outlive the dialog.
CWriteSendStxDialog::CWriteSendStxDialog(const BrevikEnvironment& environment, const WriteSendRequest& request,
                                         QWidget* parent)
    : QDialog(parent), m_environment(environment), m_stx(request.stx), m_design(DesignSummary::FromBytes(request.stx))
{
    const BrevikTexts& texts = m_environment.texts;
    const bool transfer = request.mode == BREVIK_MODE_TRANSFER_STX;
    setWindowTitle(texts(transfer ? BrevikText::TransferTitle : BrevikText::WriteTitle));

    auto* prompt = new QLabel(texts(transfer ? BrevikText::TransferPrompt : BrevikText::WritePrompt), this);
    prompt->setWordWrap(true);

    auto* drawing = new QLabel(this);
    drawing->setFrameShape(QFrame::StyledPanel);
    drawing->setPixmap(DrawDesign(m_design, kDrawingSize, devicePixelRatioF()));
    m_pFileName = new QLineEdit(request.fileName, this);
    m_pFileName->setObjectName(QStringLiteral("fileName"));
    // A design that cannot be read still opens the dialog, with the reason for the refusal in
    // place of the count.
    m_pPoints = new QLabel(m_design.readable ? texts(BrevikText::PointCount).arg(m_design.PointCount())
                                             : texts(m_design.refusal),
                           this);
    m_pPoints->setObjectName(QStringLiteral("points"));
    auto* fields = new QFormLayout;
    fields->addRow(texts(BrevikText::FileNameLabel), m_pFileName);
    fields->addRow(QString(), m_pPoints);
    auto* design = new QHBoxLayout;
    design->addWidget(drawing, 0, Qt::AlignTop);
    design->addLayout(fields, 1);

    m_pDrives = new CDriveChooser(m_environment, this);
    auto* buttons = new QDialogButtonBox(this);
    m_pWrite = buttons->addButton(texts(BrevikText::WriteButton), QDialogButtonBox::AcceptRole);
    m_pWrite->setObjectName(QStringLiteral("write"));
    m_pWrite->setDefault(true);
    buttons->addButton(texts(BrevikText::CancelButton), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(design);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(texts(BrevikText::DestinationLabel), this));
    layout->addWidget(m_pDrives, 1);
    layout->addWidget(buttons);
    resize(sizeHint().expandedTo(QSize(480, 400)));

    // Goes to OnWrite and not to accept, so a failed write leaves the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CWriteSendStxDialog::OnWrite);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pDrives, &CDriveChooser::CurrentChanged, this, &CWriteSendStxDialog::UpdateWriteButton);
    connect(m_pFileName, &QLineEdit::textChanged, this, &CWriteSendStxDialog::UpdateWriteButton);
    // Comes after the connections and the Write button, since choosing a place can signal a change
    // that UpdateWriteButton answers.
    ChooseLastPlace(request);
    UpdateWriteButton();
}

// The place written to last, while it is there; else the first drive.
void CWriteSendStxDialog::ChooseLastPlace(const WriteSendRequest& request)
{
    // Only the choice matching the last selection is tried: a last folder is not looked for among
    // the drives, and with no last selection the first drive is taken.
    const bool chosen = (request.lastSelection == BREVIK_SELECTION_DRIVE && m_pDrives->ChooseDrive(request.lastFolder)) ||
                        (request.lastSelection == BREVIK_SELECTION_FOLDER && m_pDrives->ChooseFolder(request.lastFolder));
    if (!chosen)
        m_pDrives->ChooseFirstDrive();
}

void CWriteSendStxDialog::UpdateWriteButton()
{
    // A name of blanks alone counts as empty.
    m_pWrite->setEnabled(m_design.readable && m_pDrives->Current().has_value() &&
                         !m_pFileName->text().trimmed().isEmpty());
}

void CWriteSendStxDialog::OnWrite()
{
    const std::optional<DriveVolume> destination = m_pDrives->Current();
    // Asked again here, as the place may have gone since the button was enabled.
    if (!destination || !m_design.readable)
        return;
    const DesignWriter writer(*destination);
    if (!writer.WriteAsking(DesignWriter::DesignFileName(m_pFileName->text()), m_stx, m_environment, this)) {
        m_pDrives->Refresh();   // a drive that was pulled out is no longer offered
        return;
    }
    // Set before accept, so the caller finds both values when the dialog returns; after a failed
    // write they keep their initial values.
    m_strWrittenFolder = destination->rootPath;
    m_nWrittenSelection = m_pDrives->IsFolderChosen() ? BREVIK_SELECTION_FOLDER : BREVIK_SELECTION_DRIVE;
    accept();
}
