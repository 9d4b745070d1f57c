// fabrino-compile-ribbon: reads a ribbon resource (XML) at build time and
// writes the description in its compiled form, which start-up reads instead
// of parsing the XML (RibbonDescription::Compiled).
//
//   fabrino-compile-ribbon SOURCE.xml OUTPUT.ribbon
//
// A resource that does not parse fails the build, naming the file and why.
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "platform/ribbon/RibbonDescription.h"

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fabrino-compile-ribbon SOURCE.xml OUTPUT.ribbon\n");
        return 2;
    }
    QFile source(QFile::decodeName(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fabrino-compile-ribbon: cannot read %s\n", argv[1]);
        return 1;
    }
    QString error;
    const auto description = RibbonDescription::Parse(source.readAll(), &error);
    if (!description) {
        std::fprintf(stderr, "fabrino-compile-ribbon: %s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    QSaveFile output(QFile::decodeName(argv[2]));
    if (!output.open(QIODevice::WriteOnly) || output.write(description->Compiled()) < 0 || !output.commit()) {
        std::fprintf(stderr, "fabrino-compile-ribbon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
