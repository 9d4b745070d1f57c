#pragma once

#include <string>
#include <vector>

class CStitch;
class CTrindelDoc;

// The text form of a pattern that fabrino-stx prints (dump) and reads (build):
// the settings as key=value lines, then points=N and one line per point,
// "number x y tension attribute".
std::string DumpPattern(const CTrindelDoc& doc);
std::string DumpPoint(int number, const CStitch& point);

struct TextError {
    int line = 0;   // 1-based; 0 when the error belongs to no line
    std::string message;
};

// Fills doc, which holds a new pattern, from text. pointLines receives the
// line of each point, for later messages. False with error when the text is
// malformed or a value is outside what an STX file keeps exactly.
bool ParsePattern(const std::string& text, CTrindelDoc& doc, std::vector<int>& pointLines, TextError& error);
