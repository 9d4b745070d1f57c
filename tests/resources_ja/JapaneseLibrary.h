#pragma once

#include <QFileInfo>
#include <QString>
#include <memory>

#include "platform/ProgramLibrary.h"
#include "platform/ResourceModule.h"

// The Japanese library as it was built, loaded the way the editor loads it
// (from its folder, by its plain name) and kept for the whole test program.
inline const ResourceModule& JapaneseResources()
{
    static std::unique_ptr<ProgramLibrary> library =
        ProgramLibrary::LoadFrom(QFileInfo(QStringLiteral(FABRINO_JA_LIBRARY)).absolutePath(),
                                 QStringLiteral("Fabrino_Marsune"));
    static const ResourceModule module = ResourceModule::Library(QStringLiteral(":/fabrino_ja"));
    return module;
}
