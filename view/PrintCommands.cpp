/*
 * Passes print commands on to a session that is created on demand. Session() is the one path that
 * loads: through LoadSession it finds the library, resolves its factory function and hands that a
 * Context of callbacks into this object. A failure leaves m_pSession null, so the next request
 * tries again. OnCommand and Printer take this path, while the preview functions use only a
 * session that already exists and otherwise do nothing or return false or null.
 */
#include "PrintCommands.h"

#include <QDir>

#include "ViewStringIds.h"
#include "document/StringIds.h"
#include "platform/MessageText.h"
#include "platform/ProgramLibrary.h"
#include "platform/UserPrompter.h"
#include "resources/CommandIds.h"

// Nothing is loaded yet. The prompter is held by reference and the window by plain pointer, so
// both must outlive their use here.
CPrintCommands::CPrintCommands(const ResourceModule& resources, UserPrompter& prompter, QWidget* window,
                               QString libraryFolder)
    : m_resources(resources), m_prompter(prompter), m_pWindow(window), m_strLibraryFolder(std::move(libraryFolder))
{
}

// Defined here because the header only declares ProgramLibrary, and destroying its unique_ptr
// needs the complete type.
CPrintCommands::~CPrintCommands() = default;

void CPrintCommands::SetDocument(CTrindelDoc* document)
{
    // Kept even without a session, since LoadSession gives it to the one it creates.
    m_pDocument = document;
    if (m_pSession)
        m_pSession->SetDocument(document);
}

bool CPrintCommands::HasCommand(int id) const
{
    if (!m_pDocument)
        return false;
    switch (id) {
    case ids::ID_FILE_PRINT:
    case ids::ID_FILE_PRINT_DIRECT:
    case ids::ID_FILE_PRINT_PREVIEW: return !IsPreviewOpen();
    case ids::ID_FILE_PRINT_SETUP: return true;
    default: return false;
    }
}

void CPrintCommands::OnCommand(int id)
{
    PrintSession* session = Session();
    if (!session)
        return;
    switch (id) {
    case ids::ID_FILE_PRINT: session->Print(); break;
    case ids::ID_FILE_PRINT_DIRECT: session->PrintDirect(); break;
    case ids::ID_FILE_PRINT_PREVIEW: session->Preview(); break;
    case ids::ID_FILE_PRINT_SETUP: session->PageSetup(); break;
    default: break;
    }
}

PrintSession* CPrintCommands::Session()
{
    if (!m_pSession)
        m_pSession = LoadSession();
    if (!m_pSession)
        ShowLibraryMissing();
    return m_pSession.get();
}

QString CPrintCommands::LibraryFolder() const
{
    // Worked out at each call, so a changed folder counts until m_pLibrary is set; after that the
    // loaded library is kept.
    return m_strLibraryFolder.isEmpty() ? ProgramLibrary::ProgramFolder() : m_strLibraryFolder;
}

std::unique_ptr<PrintSession> CPrintCommands::LoadSession()
{
    // Qt's printing support may still run code of it after the session has
    // gone (its clean-up at the end of the application): it stays loaded.
    if (!m_pLibrary)
        m_pLibrary = ProgramLibrary::LoadFrom(LibraryFolder(), QLatin1String(kPrintingLibrary),
                                              ProgramLibrary::Stay::WholeRun);
    // A library that did not load and one without the entry point both end in null here.
    auto* create = m_pLibrary ? m_pLibrary->Resolve<CreatePrintSessionFunction>(kCreatePrintSession) : nullptr;
    if (!create)
        return nullptr;
    PrintSession::Context context;
    context.prompter = &m_prompter;
    context.window = m_pWindow;
    // The callbacks capture this, so the session must not outlive this object; m_pSession owning
    // it ensures that.
    context.loadString = [this](int id) { return m_resources.LoadString(id); };
    context.printFailed = [this](const QString& target) { ShowPrintFailed(target); };
    // Print Preview shows pressed while the preview is open; closing its window is no command.
    context.previewClosed = [this] { CommandStatesChanged(); };
    std::unique_ptr<PrintSession> session(create(context));
    if (session)
        session->SetDocument(m_pDocument);
    return session;
}

void CPrintCommands::ShowPrintFailed(const QString& target)
{
    MessageRequest request;
    request.textId = ids::IDS_PRINT_FAILED;
    request.argument = target.toStdString();
    request.captionId = ids::IDS_CAPTION_ERROR;
    request.icon = MessageIcon::Error;
    m_prompter.ShowMessage(m_pWindow, ComposeMessage(m_resources, request));
}

void CPrintCommands::ShowLibraryMissing()
{
    // Built from the same folder and name as in LoadSession, so the message shows where the
    // library was sought.
    const QString file = QDir(LibraryFolder()).filePath(ProgramLibrary::FileName(QLatin1String(kPrintingLibrary)));
    MessageRequest request;
    request.textId = ids::IDS_PRINTING_LIBRARY_MISSING;
    request.argument = QDir::toNativeSeparators(file).toStdString();
    request.captionId = ids::IDS_CAPTION_ERROR;
    request.icon = MessageIcon::Error;
    m_prompter.ShowMessage(m_pWindow, ComposeMessage(m_resources, request));
}

bool CPrintCommands::IsPreviewOpen() const
{
    // HasCommand asks this, so it must not load the library merely to answer.
    return m_pSession && m_pSession->IsPreviewOpen();
}

void CPrintCommands::PrintFromPreview()
{
    if (m_pSession)
        m_pSession->PrintFromPreview();
}

void CPrintCommands::ClosePreview()
{
    if (m_pSession)
        m_pSession->ClosePreview();
}

void CPrintCommands::OnPatternChanged()
{
    if (m_pSession)
        m_pSession->OnPatternChanged();
}

QPrinter* CPrintCommands::Printer()
{
    // Unlike PreviewPages, this can load the library and show the message when that fails.
    PrintSession* session = Session();
    return session ? &session->Printer() : nullptr;
}

QPrintPreviewWidget* CPrintCommands::PreviewPages() const
{
    return m_pSession ? m_pSession->PreviewPages() : nullptr;
}
