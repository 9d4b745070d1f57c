/*
 * Builds the exact path of a library from a folder and a plain name, loads it and ties it to an
 * object. Load and LoadFrom return an object only once its library is loaded, so Resolve works on
 * a loaded one.
 */
#include "ProgramLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramLibrary::FileName(const QString& name)
{
#if defined(Q_OS_WIN)
    return name + QStringLiteral(".dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("lib") + name + QStringLiteral(".dylib");
#else
    return QStringLiteral("lib") + name + QStringLiteral(".so");
#endif
}

QString ProgramLibrary::ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

std::unique_ptr<ProgramLibrary> ProgramLibrary::Load(const QString& name)
{
    return LoadFrom(ProgramFolder(), name);
}

std::unique_ptr<ProgramLibrary> ProgramLibrary::LoadFrom(const QString& folder, const QString& name, Stay stay)
{
    // A relative folder would be resolved against the current folder.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return nullptr;
    // QLibrary would try other names and folders for a file that is not
    // there; only this exact file may be loaded.
    const QString path = QDir(folder).absoluteFilePath(FileName(name));
    if (!QFileInfo(path).isFile())
        return nullptr;
    std::unique_ptr<ProgramLibrary> library(new ProgramLibrary(path, stay));
    if (!library->m_library.load())
        return nullptr;
    return library;
}

ProgramLibrary::ProgramLibrary(const QString& path, Stay stay) : m_library(path)
{
    // Must precede load() in LoadFrom; the destructor's unload() then leaves the code in memory.
    if (stay == Stay::WholeRun)
        m_library.setLoadHints(QLibrary::PreventUnloadHint);
}

ProgramLibrary::~ProgramLibrary()
{
    // QLibrary's own destructor does not unload. Under UntilDestroyed, pointers from Resolve must
    // not be called after this.
    m_library.unload();
}

QFunctionPointer ProgramLibrary::Resolve(const char* entryPoint)
{
    return m_library.resolve(entryPoint);
}
