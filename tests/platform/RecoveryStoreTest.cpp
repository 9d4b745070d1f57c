/*
 * Checks the life of a recovery copy on disk: written and removed by its own editor, or taken over
 * by a later one once its owner is gone. Several CRecoveryStore objects on one folder play the
 * parts of separate editors, so their lifetimes matter as much as their calls. TakeOrphans hands
 * out objects that keep a copy claimed until they are destroyed, and the tests rely on when that
 * happens.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "QtPrinters.h"
#include "platform/RecoveryStore.h"

namespace {

using Bytes = std::vector<uint8_t>;

class RecoveryStoreTest : public ::testing::Test {
protected:
    // Neither "state" nor "Recovery" exists at first, so Open has to create both levels.
    QString Folder() const { return QDir(root.path()).filePath(QStringLiteral("state/Recovery")); }
    QStringList Names() const { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }
    // The lock of an editor that ran on this machine and is gone.
    void PlaceDeadEditorsCopy(const QString& slot, const Bytes& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(Folder()));
        // A real process supplies the id, and it must have finished before the lock is written;
        // otherwise the lock would name a running owner and the copy would be no orphan.
        QProcess gone;
        gone.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
        ASSERT_TRUE(gone.waitForStarted(5000));
        const qint64 pid = gone.processId();
        ASSERT_TRUE(gone.waitForFinished(5000));
        QFile lock(QDir(Folder()).filePath(slot + ".lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // The host name has to be this machine's, since a process id says nothing about whether an
        // editor on another machine still runs.
        lock.write(QByteArray::number(pid) + "\nFabrino\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        QFile copy(QDir(Folder()).filePath(slot + ".fabrec"));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    QTemporaryDir root;
};

TEST_F(RecoveryStoreTest, CopyIsWrittenWholeIntoAPrivateFolderAndRemoved)
{
    CRecoveryStore store(Folder());
    ASSERT_TRUE(store.Open());
    EXPECT_EQ(QFileInfo(Folder()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    EXPECT_FALSE(store.HasCopy());
    ASSERT_TRUE(store.Write({1, 2, 3}));
    // The second write is shorter on purpose: a leftover 3 from the first would show that the old
    // copy was not fully replaced.
    ASSERT_TRUE(store.Write({4, 5}));
    EXPECT_TRUE(store.HasCopy());
    QFile copy(store.CopyPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("\x04\x05"));
    EXPECT_EQ(Names().size(), 2) << Names().join(' ').toStdString();   // the copy and the slot's lock

    store.Remove();
    EXPECT_FALSE(store.HasCopy());
}

TEST_F(RecoveryStoreTest, FolderThatCannotBeMadeRefusesEveryWrite)
{
    QFile blocker(QDir(root.path()).filePath(QStringLiteral("state")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));   // a file where the folder should be
    CRecoveryStore store(Folder());
    EXPECT_FALSE(store.Open());
    EXPECT_FALSE(store.Write({1}));
}

TEST_F(RecoveryStoreTest, OnlyCopiesOfEditorsThatNoLongerRunAreOrphans)
{
    CRecoveryStore running(Folder());
    ASSERT_TRUE(running.Open());
    ASSERT_TRUE(running.Write({1}));
    PlaceDeadEditorsCopy(QStringLiteral("100-1"), {2});
    {
        // An editor that ended without removing its copy leaves no lock behind.
        CRecoveryStore ended(Folder());
        ASSERT_TRUE(ended.Open());
        ASSERT_TRUE(ended.Write({3}));
        QFile copy(ended.CopyPath());
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        // This copy was written after the dead editor's, so it is set back a minute to make {2}
        // the newest and fix the expected order.
        copy.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    }

    CRecoveryStore next(Folder());
    ASSERT_TRUE(next.Open());
    auto orphans = next.TakeOrphans();
    ASSERT_EQ(orphans.size(), 2u);
    EXPECT_EQ(*orphans[0]->Read(), Bytes{2}) << "the newest comes first";
    EXPECT_EQ(*orphans[1]->Read(), Bytes{3});

    // While one start holds them, another one does not get them too.
    CRecoveryStore other(Folder());
    ASSERT_TRUE(other.Open());
    // Nothing is left to offer: both orphans are claimed through `orphans`, and the remaining copy
    // belongs to `running`, which is still open.
    EXPECT_TRUE(other.TakeOrphans().empty());

    orphans[0]->Discard();
    const QString aside = orphans[1]->SetAside();
    EXPECT_TRUE(aside.endsWith(".damaged")) << aside.toStdString();
    EXPECT_TRUE(QFileInfo::exists(aside));
    // Releases the claims first, so that the empty result below comes from Discard and SetAside
    // and not from copies still being held.
    orphans.clear();
    EXPECT_TRUE(other.TakeOrphans().empty()) << "a discarded or set-aside copy is not offered again";
    EXPECT_TRUE(QFileInfo::exists(running.CopyPath()));
}

TEST_F(RecoveryStoreTest, OrphanLetGoIsOfferedAgainAndAnOversizedOneIsNotRead)
{
    PlaceDeadEditorsCopy(QStringLiteral("100-1"), {7});
    CRecoveryStore first(Folder());
    ASSERT_TRUE(first.Open());
    // The returned list is a temporary that ends with this statement, which lets the orphan go
    // although `first` itself stays open.
    ASSERT_EQ(first.TakeOrphans().size(), 1u);   // asked, and kept for later

    CRecoveryStore second(Folder());
    ASSERT_TRUE(second.Open());
    auto orphans = second.TakeOrphans();
    ASSERT_EQ(orphans.size(), 1u);
    QFile copy(orphans[0]->Path());
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    // The copy grows one byte past the limit only after it was taken, so Read must check the size
    // itself and cannot rely on what TakeOrphans saw.
    ASSERT_TRUE(copy.resize(CRecoveryStore::kMaxCopyBytes + 1));
    EXPECT_FALSE(orphans[0]->Read());
}

}  // namespace
