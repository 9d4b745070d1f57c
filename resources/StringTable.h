#pragma once

// The editor's English string table, shared by the editor (as the string
// table of its own resource module) and by fabrino-stx. Standard library only.
// Texts are UTF-8 with real line breaks.
struct StringTableEntry {
    int id;
    const char* text;
};

// The entries in ascending id order.
const StringTableEntry* EnglishStringTable(int& count);

// The text of id, or nullptr when the table has no such entry.
const char* FindEnglishString(int id);
