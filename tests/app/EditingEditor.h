#pragma once

// The editor as a process of its own for the tests that kill it (EditingEditor.cpp).
int RunEditingEditor(int argc, char** argv);
