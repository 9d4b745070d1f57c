#include "TrindelDoc.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "AtomicFile.h"
#include "DocumentSettingsNames.h"
#include "StringIds.h"
#include "Utf8Path.h"

namespace fs = std::filesystem;

namespace {

// Where the last path component begins: after the last '/' or '\'.
size_t NameStart(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? 0 : separator + 1;
}

// The extension of the last component, from its last '.' on; empty when it has none.
std::string Extension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string::npos || dot < NameStart(path) ? std::string() : path.substr(dot);
}

std::string WithStxExtension(const std::string& path)
{
    return Extension(path).empty() ? path + ".stx" : path;
}

MessageRequest FileMessage(int textId, const std::string& path)
{
    MessageRequest request;
    request.textId = textId;
    request.argument = path;
    request.captionId = ids::IDS_CAPTION_CONFIRM;
    request.icon = MessageIcon::Error;
    request.buttons = MessageButtons::Ok;
    return request;
}

}  // namespace

bool CTrindelDoc::IsStxPath(const std::string& path)
{
    std::string extension = Extension(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".stx";
}

void CTrindelDoc::SetPathName(const std::string& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(PathFromUtf8(path), error);
    m_strPathName = error ? path : Utf8FromPath(absolute.lexically_normal());
    SetTitle(m_strPathName.substr(NameStart(m_strPathName)));
    Host().AddToRecentFileList(m_strPathName);
}

// The framework's open: a file that cannot be opened leaves the pattern as it
// was; an empty file is not read; a file the reader refuses still gives the
// document its name, unmodified. The bytes read are the ones remembered, so
// a later change by another program can be told at Save.
bool CTrindelDoc::OnOpenDocument(const std::string& requestedPath)
{
    // A copy: the caller may pass this document's own path name, which reading clears.
    const std::string path = requestedPath;
    if (!IsStxPath(path))
        return false;
    std::string bytes;
    const FileFingerprint disk = FileFingerprint::OfFile(path, &bytes);
    if (!disk.bExists) {
        Host().ShowMessage(FileMessage(ids::IDS_OPEN_FAILED, path));
        return false;
    }

    if (!bytes.empty()) {
        ResetToNewPattern(ViewReset::ReadingFile);
        std::istringstream file(std::move(bytes));
        ReadStx(file);
    } else {
        // Nothing is read, but the panes must not keep showing the old points.
        DeleteContents();
        m_nUndoPos = -1;
        m_bPreviewDirty = 1;
        Host().ClearRows();
        Host().ResetAnimation();
    }
    SetModifiedFlag(false);
    SetPathName(path);
    m_diskFile = disk;
    return true;
}

bool CTrindelDoc::OnSaveDocument(const std::string& path)
{
    std::ostringstream image;
    WriteStx(image);
    const std::string bytes = image.str();
    if (!WriteFileAtomically(path, bytes.data(), bytes.size())) {
        Host().ShowMessage(FileMessage(ids::IDS_SAVE_FAILED, path));
        return false;
    }
    m_diskFile = FileFingerprint::OfWritten(path, bytes.data(), bytes.size());
    SetModifiedFlag(false);
    return true;
}

bool CTrindelDoc::DoSave(const std::string& path)
{
    std::string name = path;
    if (name.empty()) {
        const auto chosen = Host().AskSavePath(m_strPathName.empty() ? WithStxExtension(m_strTitle) : m_strPathName);
        if (!chosen || chosen->empty())
            return false;
        name = WithStxExtension(*chosen);
    }
    if (!OnSaveDocument(name))
        return false;
    SetPathName(name);
    return true;
}

// Another program wrote the file after this document read or saved it:
// IDYES overwrites it, IDNO saves under another name, IDCANCEL saves nothing.
int CTrindelDoc::AskAboutChangedFile()
{
    if (!IsFileChangedOnDisk())
        return IDYES;
    MessageRequest question;
    question.textId = ids::IDS_FILE_CHANGED_ON_DISK;
    question.argument = m_strPathName;
    question.captionId = ids::IDS_CAPTION_CONFIRM;
    question.icon = MessageIcon::Exclamation;
    question.buttons = MessageButtons::YesNoCancel;
    return Host().ShowMessage(question);
}

// A pattern without a file, or whose file may not be written, is saved under
// a new name. A file removed meanwhile is simply written again.
bool CTrindelDoc::DoFileSave()
{
    if (m_strPathName.empty() || IsReadOnlyFile(m_strPathName))
        return DoSave(std::string());
    switch (AskAboutChangedFile()) {
    case IDYES: return DoSave(m_strPathName);
    case IDNO: return DoSave(std::string());
    default: return false;
    }
}

bool CTrindelDoc::SaveModified()
{
    if (!IsModified())
        return true;
    // An empty pattern is never offered for saving.
    if (m_stitches.empty()) {
        SetModifiedFlag(false);
        return true;
    }
    MessageRequest question;
    question.textId = ids::IDS_SAVE_CHANGES;
    question.argument = m_strTitle;
    question.captionId = ids::IDS_CAPTION_CONFIRM;
    question.icon = MessageIcon::Question;
    question.buttons = MessageButtons::YesNoCancel;
    switch (Host().ShowMessage(question)) {
    case IDYES:
        if (CheckBeforeSave() != IDNO) {
            DoFileSave();
            Host().UpdateAllViews();
        }
        // A refused or failed save keeps the old pattern open.
        return !IsModified();
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CTrindelDoc::OnFileNew()
{
    if (!SaveModified() || !OnNewDocument())
        return false;
    Host().InitialUpdateView();
    return true;
}

void CTrindelDoc::OnFileOpen()
{
    if (!SaveModified())
        return;
    const std::string lastFolder = Host().GetProfileString(settings::kSectionDesignPath, settings::kStxDesign, "");
    const auto path = Host().AskOpenPath(lastFolder);
    if (!path)
        return;
    OnOpenDocument(*path);
    // The dialog may give its own separators; the folder is kept in the
    // system's form, like the default the program stores at start-up.
    const std::string folder = Utf8FromPath(PathFromUtf8(path->substr(0, NameStart(*path))).make_preferred());
    Host().WriteProfileString(settings::kSectionDesignPath, settings::kStxDesign, folder);
    Host().InitialUpdateView();
}

// The checks refuse an empty pattern without a word; the commands say why
// nothing is saved.
bool CTrindelDoc::HasPointsToSave()
{
    if (!m_stitches.empty())
        return true;
    MessageRequest request = FileMessage(ids::IDS_NOTHING_TO_SAVE, std::string());
    request.icon = MessageIcon::Exclamation;
    Host().ShowMessage(request);
    return false;
}

void CTrindelDoc::OnFileSave()
{
    if (!HasPointsToSave() || CheckBeforeSave() == IDNO)
        return;
    DoFileSave();
    Host().UpdateAllViews();
}

void CTrindelDoc::OnFileSaveAs()
{
    if (!HasPointsToSave() || CheckBeforeSave() == IDNO)
        return;
    DoSave(std::string());
    Host().UpdateAllViews();
}
