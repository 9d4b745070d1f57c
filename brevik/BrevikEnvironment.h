#pragma once

#include "BrevikTexts.h"
#include "DriveVolume.h"

class BrevikPrompter;

// What the library's dialogs take from outside: the drives connected now, the
// prompter for message boxes and file dialogs, and the language of their texts.
// The entry points give the real ones; tests their own.
struct BrevikEnvironment {
    DriveSource drives;
    BrevikPrompter* prompter = nullptr;
    BrevikTexts texts;
};
