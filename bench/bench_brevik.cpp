// The data-manager library: the file manager's first paint of a drive with
// 500 designs (goal 300 ms) and the write of one design to a local folder
// (goal 50 ms), with the flush to disk alone beside it.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "brevik/BrevikPrompter.h"
#include "brevik/DesignListModel.h"
#include "brevik/DesignWriter.h"
#include "brevik/ManageStxDialog.h"
#include "document/TrindelDoc.h"

namespace {

QByteArray Design(int points)
{
    CTrindelDoc document;
    for (int i = 0; i < points; ++i) {
        CStitch* point = document.AddPoint();
        point->m_nX = (i % 2) ? 20 : -20;
        point->m_nY = i * 6;
        point->m_nTension = 26;
    }
    document.GetAt(0)->m_nAttribute = kStartMarker;
    document.GetAt(points - 3)->m_nAttribute = kEndMarker;
    const std::vector<uint8_t> bytes = document.BuildStxImage();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Answers nothing: the benchmarks never ask.
class SilentPrompter : public BrevikPrompter {
public:
    bool Ask(QWidget*, const QString&, const QString&) override { return false; }
    void Tell(QWidget*, const QString&, const QString&, Icon) override {}
    QString ChooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QStringList ChooseFiles(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};

// Ends the wait at the first paint of a widget.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// The drives are folders in the current folder (the build folder on the
// local disk; /tmp may be memory).
void BM_FileManagerFirstPaint500(benchmark::State& state)
{
    QTemporaryDir drive(QDir::current().filePath(QStringLiteral("bench-brevik-XXXXXX")));
    for (int i = 0; i < 500; ++i) {
        QFile file(QDir(drive.path()).filePath(QStringLiteral("design %1.stx").arg(i, 3, 10, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly);
        file.write(Design(40 + i % 400));
    }
    SilentPrompter prompter;
    const BrevikEnvironment environment{[&] { return QList<DriveVolume>{{drive.path(), "STICK", "vfat", -1, false}}; },
                                        &prompter, BrevikTexts()};
    int read = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        CManageStxDialog dialog(environment);
        FirstPaint paint(dialog.Designs()->viewport());
        dialog.show();
        while (!paint.painted)
            QCoreApplication::processEvents();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        read = dialog.Model()->ReadCount();
    }
    state.counters["designs_read"] = read;
}
BENCHMARK(BM_FileManagerFirstPaint500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WriteOneDesign(benchmark::State& state)
{
    QTemporaryDir drive(QDir::current().filePath(QStringLiteral("bench-brevik-XXXXXX")));
    const DesignWriter writer(DriveVolume{drive.path(), "DISK", "ext4", -1, false});
    const QByteArray bytes = Design(497);
    for (auto _ : state)
        benchmark::DoNotOptimize(writer.Write(QStringLiteral("Rose.stx"), bytes));
}
BENCHMARK(BM_WriteOneDesign)->Unit(benchmark::kMillisecond)->Iterations(50);

// The same bytes written and flushed to disk without the temporary file and
// the rename: what the flush alone costs.
void BM_FlushAlone(benchmark::State& state)
{
    QTemporaryDir drive(QDir::current().filePath(QStringLiteral("bench-brevik-XXXXXX")));
    const QByteArray bytes = Design(497);
    const QByteArray path = QDir(drive.path()).filePath(QStringLiteral("Rose.stx")).toLocal8Bit();
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        benchmark::DoNotOptimize(::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())));
        ::fsync(fd);
        ::close(fd);
    }
}
BENCHMARK(BM_FlushAlone)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
