#include <QCoreApplication>
#include <gtest/gtest.h>

// The pipe tests run a companion QLocalServer and wait for its signals.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
