#include "ProgramPlaces.h"

#include <QDir>

// Both relative to the installation prefix, as the install rules use them.
static_assert(sizeof FABRINO_PROGRAM_INSTALL_DIR > 1 && sizeof FABRINO_HELP_INSTALL_DIR > 1);

ProgramPlaces ProgramPlaces::Of(const QString& programFolder)
{
    const QString folder = QDir::cleanPath(programFolder);
    const QString installed = QStringLiteral("/" FABRINO_PROGRAM_INSTALL_DIR);
    if (!folder.endsWith(installed))
        return ProgramPlaces{folder, folder};
    const QString prefix = folder.chopped(installed.size());
    return ProgramPlaces{folder, prefix + QStringLiteral("/" FABRINO_HELP_INSTALL_DIR)};
}
