#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

#include "platform/SingleInstanceGuard.h"

namespace {

// `test_platform --instance-probe <folder> [<file>]`: one start of a program
// guarded like the editor, for the tests that need two real processes. Prints
// "first", "unguarded" or "other", then (when it is the editor) "activated"
// for every hand-over, followed by " " and the file when one came with it, and
// runs until it is killed or 60 seconds have passed.
int RunInstanceProbe(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    SingleInstanceGuard guard(QStringLiteral("FabrinoS"), QString::fromLocal8Bit(argv[2]));
    const SingleInstanceGuard::Outcome outcome = guard.Acquire(argc == 4 ? QByteArray(argv[3]) : QByteArray());
    if (outcome == SingleInstanceGuard::Outcome::OtherRunning || outcome == SingleInstanceGuard::Outcome::Failed) {
        std::puts(outcome == SingleInstanceGuard::Outcome::OtherRunning ? "other" : "failed");
        return 0;
    }
    QObject::connect(&guard, &SingleInstanceGuard::ActivationRequested, [](const QByteArray& file) {
        std::puts(file.isEmpty() ? "activated" : ("activated " + file).constData());
        std::fflush(stdout);
    });
    std::puts(outcome == SingleInstanceGuard::Outcome::First ? "first" : "unguarded");
    std::fflush(stdout);
    QTimer::singleShot(60000, &application, &QCoreApplication::quit);
    return application.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--instance-probe") == 0)
        return RunInstanceProbe(argc, argv);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
