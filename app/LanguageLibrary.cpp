#include "LanguageLibrary.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/ProgramLibrary.h"

namespace {

constexpr char kLibraryName[] = "Fabrino_Marsune";
constexpr char kRoot[] = ":/fabrino_ja";

// Japanese user-interface fonts, best first: the distribution's Noto Sans CJK
// JP, then those Windows brings.
const char* const kJapaneseFonts[] = {"Noto Sans CJK JP", "Yu Gothic UI", "Meiryo UI", "MS UI Gothic"};

}  // namespace

std::unique_ptr<CLanguageLibrary> CLanguageLibrary::Load(const QString& programFolder)
{
    auto library = ProgramLibrary::LoadFrom(programFolder, QString::fromLatin1(kLibraryName));
    // A library without its resources is no language library.
    if (!library || !QFileInfo(QString::fromLatin1(kRoot)).isDir())
        return nullptr;
    return std::unique_ptr<CLanguageLibrary>(new CLanguageLibrary(std::move(library)));
}

CLanguageLibrary::CLanguageLibrary(std::unique_ptr<ProgramLibrary> library)
    : m_library(std::move(library)), m_resources(ResourceModule::Library(QString::fromLatin1(kRoot)))
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    InstallQtTranslations();
    UseJapaneseFont();
}

CLanguageLibrary::~CLanguageLibrary()
{
    if (m_pQtTranslator)
        QCoreApplication::removeTranslator(m_pQtTranslator.get());
    if (m_savedFont)
        QApplication::setFont(*m_savedFont);
    QLocale::setDefault(m_savedLocale);
}

// Qt's own dialogs (files, colours, printing) and the message boxes' buttons.
// Without Qt's translations installed they stay English, silently.
void CLanguageLibrary::InstallQtTranslations()
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    m_pQtTranslator = std::move(translator);
}

// The user's font size, in a Japanese face when one is installed.
void CLanguageLibrary::UseJapaneseFont()
{
    for (const char* family : kJapaneseFonts) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family)))
            continue;
        m_savedFont = QApplication::font();
        QFont font = *m_savedFont;
        font.setFamilies({QString::fromLatin1(family)});
        QApplication::setFont(font);
        return;
    }
}
