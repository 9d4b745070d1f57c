#pragma once

#include <QFont>
#include <QLocale>
#include <QString>
#include <memory>
#include <optional>

#include "platform/ResourceModule.h"

class ProgramLibrary;
class QTranslator;

// The Japanese resource library while the editor runs in Japanese: the
// library itself (whose Qt resources register under ":/fabrino_ja" as it
// loads), Qt's own Japanese texts for its dialogs and buttons, the Japanese
// locale, and a font that draws Japanese as Japanese (Han characters take
// their Chinese forms in a font chosen for another language). All of it is
// undone when the object goes, so the application's later windows (and
// tests that start the editor again) see the English program.
class CLanguageLibrary {
public:
    // The library from the program's folder; nothing (and no change) when it
    // is missing or carries no resources.
    static std::unique_ptr<CLanguageLibrary> Load(const QString& programFolder);
    ~CLanguageLibrary();
    CLanguageLibrary(const CLanguageLibrary&) = delete;
    CLanguageLibrary& operator=(const CLanguageLibrary&) = delete;

    const ResourceModule& Resources() const { return m_resources; }

private:
    explicit CLanguageLibrary(std::unique_ptr<ProgramLibrary> library);
    void InstallQtTranslations();
    void UseJapaneseFont();

    std::unique_ptr<ProgramLibrary> m_library;
    ResourceModule m_resources;
    std::unique_ptr<QTranslator> m_pQtTranslator;
    QLocale m_savedLocale;
    std::optional<QFont> m_savedFont;   // set while the Japanese font is in use
};
