#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "QtPrinters.h"
#include "ScriptedPrompter.h"
#include "app/MainFrame.h"
#include "app/TrindelApp.h"
#include "document/TrindelDoc.h"
#include "platform/ProgramLibrary.h"

// An application started in folders of its own: settings, program folder
// (libraries, help), single-instance lock, patterns and recovery copies, with
// a scripted prompter.
class AppFixture : public ::testing::Test {
protected:
    ~AppFixture() override { Stop(); }

    bool Start(const QStringList& arguments = {})
    {
        std::vector<std::string> bytes;
        for (const QString& argument : arguments)
            bytes.push_back(QFile::encodeName(argument).toStdString());
        return StartWith(bytes);
    }
    // Arguments as the system hands them over (any bytes).
    bool StartWith(const std::vector<std::string>& arguments)
    {
        app = std::make_unique<CTrindelApp>(AppEnvironment{SettingsStore::ForFolder(settingsFolder.path()),
                                                            programFolder.path(), instanceFolder.path(), &prompter,
                                                            stateFolder.path(), endBySignal});
        return app->InitInstance(arguments);
    }
    void Stop() { EndStatus(); }
    // Ends the application; its exit status (0 after Stop()).
    int EndStatus()
    {
        if (!app)
            return 0;
        const int status = app->ExitInstance();
        app.reset();
        return status;
    }

    // The window's first paint and the messages that wait for it (the missing
    // data manager's), as a user sees the editor start.
    void WaitForFirstPaint()
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }

    CMainFrame& Frame() { return *app->MainFrame(); }
    CTrindelDoc& Doc() { return app->Document(); }

    void WriteSetting(const char* key, const QVariant& value, const char* file = "user.ini")
    {
        QSettings(QDir(settingsFolder.path()).filePath(file), QSettings::IniFormat).setValue(key, value);
    }
    // The data-manager library in the program folder (a small stand-in that records Lexiswap).
    void PlaceBrevik()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(FABRINO_TEST_LIBRARY),
                                QDir(programFolder.path()).filePath(ProgramLibrary::FileName("Brevik"))));
    }
    // The printing library, as built, in the program folder.
    void PlacePrintingLibrary()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(FABRINO_PRINTING_LIBRARY),
                                QDir(programFolder.path()).filePath(ProgramLibrary::FileName("Fabrino_Printing"))));
    }
    // The Japanese resource library, as built, in the program folder.
    void PlaceJapaneseLibrary()
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(FABRINO_JA_LIBRARY),
                                QDir(programFolder.path()).filePath(ProgramLibrary::FileName("Fabrino_Marsune"))));
    }
    // A valid pattern of `points` points in the pattern folder.
    QString WritePattern(const QString& name, int points)
    {
        CTrindelDoc doc;
        doc.OnNewDocument();
        for (int i = 0; i < points; ++i) {
            CStitch* point = doc.AddPoint();
            point->m_nX = (i % 2) ? 4 : -4;
            point->m_nY = i * 10;
            point->m_nTension = 26;
        }
        const QString path = QDir(patternFolder.path()).filePath(name);
        std::ofstream file(path.toStdString(), std::ios::binary);
        doc.WriteStx(file);
        return path;
    }
    QString WriteBytes(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(patternFolder.path()).filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // Points for an edited, unsaved pattern.
    void EditPattern(int points)
    {
        for (int i = 0; i < points; ++i) {
            CStitch* point = Doc().AddPoint();
            point->m_nY = i * 10;
        }
        Doc().SetModifiedFlag(true);
    }
    std::vector<QString> MessagesOtherThanBrevik() const
    {
        std::vector<QString> texts;
        for (const QString& text : prompter.MessageTexts())
            if (!text.startsWith("Error in loading Brevik"))
                texts.push_back(text);
        return texts;
    }

    QTemporaryDir settingsFolder;
    QTemporaryDir programFolder;
    QTemporaryDir instanceFolder;
    QTemporaryDir patternFolder;
    QTemporaryDir stateFolder;                 // the recovery copies
    std::function<void(int)> endBySignal;      // empty: a termination signal ends the tests as it would the editor
    ScriptedPrompter prompter;
    std::unique_ptr<CTrindelApp> app;
};
