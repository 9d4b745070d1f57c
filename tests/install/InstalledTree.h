/*
 * Runs the CMake install step before a suite's first test and keeps the outcome in static members
 * that the suite's tests share. SetUp fails a test with the install log when that step did not
 * succeed, so a test body can count on a filled prefix. TearDownTestSuite deletes the folder
 * again.
 */
#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The build installed once into a temporary prefix, as `make install PREFIX=...` does.
class InstalledTree : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_prefix = std::make_unique<QTemporaryDir>();
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(FABRINO_CMAKE),
                      {"--install", QStringLiteral(FABRINO_BINARY_DIR), "--prefix", s_prefix->path()});
        // A failed start or a run beyond two minutes gives false here, and s_installed then stays
        // false whatever the exit code says.
        const bool finished = install.waitForFinished(120000);
        s_installLog = QString::fromLocal8Bit(install.readAll());
        s_installed = finished && install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
    }
    static void TearDownTestSuite() { s_prefix.reset(); }

    void SetUp() override { ASSERT_TRUE(s_installed) << "cmake --install failed:\n" << s_installLog.toStdString(); }

    // A path below the prefix, e.g. Installed("bin/fabrino").
    static QString Installed(const QString& relative) { return QDir(s_prefix->path()).filePath(relative); }

    static inline std::unique_ptr<QTemporaryDir> s_prefix;
    static inline QString s_installLog;
    static inline bool s_installed = false;
};
