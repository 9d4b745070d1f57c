/*
 * Checks that only a program folder ending in the two whole components lib/fabrino sends the help
 * to the neighbouring share folder, while the libraries stay beside the program.
 */
#include <gtest/gtest.h>

#include "platform/ProgramPlaces.h"

namespace {

TEST(ProgramPlacesTest, InstalledProgramFolderSendsTheHelpToShare)
{
    struct Case {
        const char* programFolder;
        const char* libraries;
        const char* help;
    };
    // A trailing slash is dropped from the result. "/opt/xlib/fabrino" ends in the same letters
    // but its component is "xlib", so it keeps its help in place.
    const Case cases[] = {
        {"/usr/lib/fabrino", "/usr/lib/fabrino", "/usr/share/fabrino/help"},
        {"/home/u/.local/lib/fabrino/", "/home/u/.local/lib/fabrino", "/home/u/.local/share/fabrino/help"},
        {"/lib/fabrino", "/lib/fabrino", "/share/fabrino/help"},
        // The build tree and any other folder hold everything themselves.
        {"/work/fabrino/build/bin", "/work/fabrino/build/bin", "/work/fabrino/build/bin"},
        {"/opt/xlib/fabrino", "/opt/xlib/fabrino", "/opt/xlib/fabrino"},
        {"/usr/lib/fabrino/bin", "/usr/lib/fabrino/bin", "/usr/lib/fabrino/bin"},
    };
    for (const Case& c : cases) {
        const ProgramPlaces places = ProgramPlaces::Of(c.programFolder);
        EXPECT_EQ(places.libraries, c.libraries) << c.programFolder;
        EXPECT_EQ(places.help, c.help) << c.programFolder;
    }
}

}  // namespace
