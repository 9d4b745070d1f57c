/*
 * Runs the Google Test suite under a QApplication, or becomes the editing editor when started with
 * that switch.
 */
#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

#include "EditingEditor.h"

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--editing-editor") == 0)
        return RunEditingEditor(argc, argv);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
