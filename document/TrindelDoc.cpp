#include "TrindelDoc.h"

#include <cmath>
#include <cstring>

namespace {

DocumentHost& NullHost()
{
    static DocumentHost host;
    return host;
}

// The rise of the needle's arc (radius 18.6 mm) at a sideways offset of
// i * 0.2 mm, in length steps, rounded half up.
int ArcOffset(int i)
{
    const double offset = i * 0.2 * 100.0;
    const double rise = 1860.0 - std::sqrt(1860.0 * 1860.0 - offset * offset);
    return static_cast<int>((rise / 0.16666666666666666 + 50.0) / 100.0);
}

}  // namespace

CTrindelDoc::CTrindelDoc() : m_pHost(&NullHost())
{
    m_strTitle = m_strDefaultTitle;
    for (int i = 0; i < 23; ++i)
        m_arcOffset[i] = ArcOffset(i);
    ResetHeader();
}

CTrindelDoc::~CTrindelDoc() = default;

void CTrindelDoc::SetHost(DocumentHost* host)
{
    m_pHost = host ? host : &NullHost();
}

void CTrindelDoc::SetTitle(const std::string& title)
{
    m_strTitle = title;
    Host().DocumentStateChanged();
}

void CTrindelDoc::SetModifiedFlag(bool modified)
{
    if (m_bModified == modified)
        return;
    m_bModified = modified;
    Host().DocumentStateChanged();
}

CStitch* CTrindelDoc::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_stitches[static_cast<size_t>(index)].get();
}

void CTrindelDoc::ResetHeader()
{
    m_header = StxHeader{};
    m_header.wHeaderSize = kStxHeaderSize;
    m_header.wReserved1 = 100;
    m_header.byNeedlePosition = 2;
    m_header.byPresserFoot = 6;
    m_header.byThreadTension = 26;
    m_header.wAutoWidth = 880;
    m_header.wMaxWidth = 880;
    m_header.wMinWidth = 0;
    m_header.wAutoLength = 250;
    m_header.wMaxLength = 250;
    m_header.wMinLength = 0;
    m_header.wMaxSpeed = 700;
    m_header.byStitchType = 16;
    m_nSpacing = 0;
    ++m_nRevision;
}

// The copy buffer, the undo position and the settings survive: New and Open
// keep what the user copied.
void CTrindelDoc::DeleteContents()
{
    m_history.clear();
    m_stitches.clear();
    ++m_nRevision;
}

bool CTrindelDoc::OnNewDocument()
{
    return ResetToNewPattern(ViewReset::NewPattern);
}

// Also the first step of reading a file, which starts from a new pattern.
bool CTrindelDoc::ResetToNewPattern(ViewReset viewReset)
{
    DeleteContents();
    // A new pattern has no file yet; loading sets the name after reading.
    m_strPathName.clear();
    m_diskFile = FileFingerprint();
    SetTitle(m_strDefaultTitle);
    SetModifiedFlag(false);
    Host().ClearRows();
    Host().ResetAnimation();
    Host().ClearPointStatus();
    Host().FillSpacingCombo();
    Host().ResetViewState(viewReset);
    ResetHeader();
    m_nRestoredCount = 1;
    m_nUndoPos = -1;
    return true;
}
