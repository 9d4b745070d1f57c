/*
 * Carries the pattern, its name and its disk fingerprint into a recovery image and back; comparing
 * that fingerprint with the file tells whether the file has changed since.
 */
#include "TrindelDoc.h"

#include "RecoveryImage.h"

bool CTrindelDoc::IsFileChangedOnDisk() const
{
    if (m_strPathName.empty())
        return false;
    const FileFingerprint disk = FileFingerprint::OfFile(m_strPathName);
    // A missing file counts as unchanged, so Save writes it without asking.
    return disk.bExists && !disk.IsSameFileAs(m_diskFile);
}

RecoveryImage CTrindelDoc::MakeRecoveryImage(int64_t savedAt) const
{
    RecoveryImage image;
    image.nSavedAt = savedAt;
    image.strPathName = m_strPathName;
    image.strTitle = m_strTitle;
    image.diskFile = m_diskFile;
    image.header = m_header;
    image.nSpacing = m_nSpacing;
    image.points.reserve(m_stitches.size());
    for (const auto& point : m_stitches)
        image.points.push_back(*point);
    return image;
}

// Like a load (the pattern replaces the open one and is its own oldest undo
// state), but modified: what the copy holds was never saved.
void CTrindelDoc::RestoreRecoveryImage(const RecoveryImage& image)
{
    OnNewDocument();
    m_header = image.header;
    m_nSpacing = image.nSpacing;
    m_stitches.reserve(image.points.size());
    for (const CStitch& point : image.points)
        m_stitches.push_back(std::make_unique<CStitch>(point));
    Host().SetLastLength(RefillPointList());
    Host().SelectSpacing(m_nSpacing);
    PushUndoState();
    // A count of 1 here would let Undo delete the only point of a one-point pattern.
    m_nRestoredCount = 0;
    MarkSewingChanged();
    if (image.strPathName.empty())
        SetTitle(image.strTitle);
    else
        SetPathName(image.strPathName);
    // Taken from the image, not from the disk, so a file changed after the fingerprint was
    // recorded still brings up the question at Save.
    m_diskFile = image.diskFile;
    SetModifiedFlag(true);
}
