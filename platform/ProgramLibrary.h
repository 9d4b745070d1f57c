#pragma once

#include <QLibrary>
#include <QString>
#include <memory>

// A shared library loaded from the program's own folder, never from the current
// folder or the system's search path, so a library planted beside a pattern
// file is never run. Entry points are looked up by name; a missing one is null.
// The library is unloaded when the object goes.
class ProgramLibrary {
public:
    // The platform's file name of a library built as `name`:
    // name.dll on Windows, libname.dylib on macOS, libname.so elsewhere.
    static QString FileName(const QString& name);
    // The folder of the running program.
    static QString ProgramFolder();

    // How long the code of a library stays loaded: until the object goes, or
    // to the end of the program, for a library whose code Qt may still call
    // after the objects made of it are gone.
    enum class Stay { UntilDestroyed, WholeRun };

    // Loads `name` from the program's folder; nothing when it is missing or fails to load.
    static std::unique_ptr<ProgramLibrary> Load(const QString& name);
    // Loads `name` from folder, which must be absolute.
    static std::unique_ptr<ProgramLibrary> LoadFrom(const QString& folder, const QString& name,
                                                    Stay stay = Stay::UntilDestroyed);

    ~ProgramLibrary();
    ProgramLibrary(const ProgramLibrary&) = delete;
    ProgramLibrary& operator=(const ProgramLibrary&) = delete;

    QFunctionPointer Resolve(const char* entryPoint);
    template <typename Function>
    Function* Resolve(const char* entryPoint)
    {
        return reinterpret_cast<Function*>(Resolve(entryPoint));
    }
    QString Path() const { return m_library.fileName(); }

private:
    ProgramLibrary(const QString& path, Stay stay);

    QLibrary m_library;
};
