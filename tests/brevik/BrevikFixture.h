#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "ScriptedBrevikPrompter.h"
#include "brevik/BrevikEnvironment.h"
#include "document/TrindelDoc.h"

// The bytes of a design the machine takes: a zig-zag of `points` points with
// its Start point first and its End point three from the end.
inline QByteArray DesignBytes(int points = 12)
{
    CTrindelDoc document;
    for (int i = 0; i < points; ++i) {
        CStitch* point = document.AddPoint();
        point->m_nX = (i % 2) ? 10 : -10;
        point->m_nY = i * 12;
        point->m_nTension = 26;
    }
    document.GetAt(0)->m_nAttribute = kStartMarker;
    document.GetAt(points - 3)->m_nAttribute = kEndMarker;
    const std::vector<uint8_t> bytes = document.BuildStxImage();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The library's dialogs in an environment of their own: two "drives" that are
// temporary folders, the list of drives the test sets, a scripted prompter.
class BrevikFixture : public ::testing::Test {
protected:
    BrevikFixture()
    {
        drives = {Drive(stick, "STICK"), Drive(machine, "MACHINE")};
        environment.drives = [this] { return drives; };
        environment.prompter = &prompter;
    }

    static DriveVolume Drive(const QTemporaryDir& folder, const QString& name, const QByteArray& type = "vfat")
    {
        return DriveVolume{folder.path(), name, type, 1 << 30, false};
    }
    static QString InFolder(const QTemporaryDir& folder, const QString& name) { return QDir(folder.path()).filePath(name); }
    // Everything in a folder, hidden files (a left-over temporary file) included.
    static QStringList Listing(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir stick;
    QTemporaryDir machine;
    QTemporaryDir computer;
    QList<DriveVolume> drives;
    ScriptedBrevikPrompter prompter;
    BrevikEnvironment environment;
};
