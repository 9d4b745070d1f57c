#include <QCoreApplication>
#include <gtest/gtest.h>

// The transfer command tests run a companion QLocalServer while fabrino-stx runs.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
