/*
 * Raises a real SIGHUP in the test process and checks that the event loop delivers it, and that
 * the earlier handler is back once the object is gone.
 */
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <vector>

#include "platform/TerminationSignals.h"

namespace {

TEST(TerminationSignalsTest, SignalArrivesInTheEventLoopAndTheOldHandlerReturns)
{
    struct sigaction before {};
    ::sigaction(SIGHUP, nullptr, &before);
    std::vector<int> received;
    {
        TerminationSignals handover({SIGHUP, SIGTERM});
        // Must stop the test on failure: without a handler, the SIGHUP raised next would by
        // default end the whole program.
        ASSERT_TRUE(handover.IsInstalled());
        QObject::connect(&handover, &TerminationSignals::Received, [&](int number) { received.push_back(number); });
        ::raise(SIGHUP);
        EXPECT_TRUE(received.empty()) << "nothing may run inside the signal handler";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 5000));
        EXPECT_EQ(received, std::vector<int>{SIGHUP});

        TerminationSignals second({SIGHUP});
        EXPECT_FALSE(second.IsInstalled()) << "only one object at a time";
    }
    struct sigaction after {};
    ::sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
