#include <QGuiApplication>
#include <gtest/gtest.h>

// The sheet needs the font database, which needs a GUI application.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
