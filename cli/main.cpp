// fabrino-stx: the pattern core on the command line, for scripting and batch work.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Arguments.h"
#include "CommandSupport.h"
#include "ConsoleHost.h"
#include "QtCommands.h"
#include "StxText.h"
#include "document/AtomicFile.h"
#include "document/TrindelDoc.h"

namespace {

const char kUsage[] =
    "Usage: fabrino-stx COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  dump FILE.stx...             print the pattern's settings and points as text\n"
    "  build TEXT OUT.stx           write the pattern that TEXT describes to OUT.stx\n"
    "                               (TEXT '-' reads standard input; nothing is written on an error)\n"
    "  check [--save] FILE.stx...   run the checks before sending the pattern, or with --save\n"
    "                               those before saving it (every question answered No), and\n"
    "                               print the message each check shows\n"
    "  message FILE.stx OUT.xml     write to OUT.xml the message that Send STX gives the\n"
    "                               companion program for FILE.stx (UTF-16 XML, the pattern\n"
    "                               in Base64, named by the file's name without its folder)\n"
    "  send FILE.stx                run the checks before sending the pattern, then send it to\n"
    "                               the companion program as the editor's Send STX does\n"
    "  sheet FILE.stx OUT.pdf [--paper a4|letter]\n"
    "                               write to OUT.pdf the working sheet that the editor prints\n"
    "                               for FILE.stx (A4 unless --paper letter)\n"
    "  --help                       show this help\n"
    "  --version                    show the version of fabrino-stx\n"
    "\n"
    "With several files, each file's output follows a line \"==> FILE <==\" (and a blank\n"
    "line before all but the first), and messages about a file on standard error name it.\n"
    "\n"
    "Text of dump and build: the lines comment=, needle_position=, presser_foot=,\n"
    "thread_tension=, auto_width=, max_width=, min_width=, auto_length=, max_length=,\n"
    "min_length=, max_speed=, stitch_type=, spacing=, then points=N and one line per\n"
    "point: \"number x y tension attribute\". For build, missing settings take the values\n"
    "of a new pattern, points= may be left out, and blank lines and lines starting with\n"
    "'#' are ignored; the text may hold up to 1048576 bytes. In the comment \\\\, \\n,\n"
    "\\r, \\t and \\xHH stand for a backslash and control characters.\n"
    "\n"
    "Exit status: 0 done (the check passed), 1 the check refused the pattern or would\n"
    "ask a question, 2 the input could not be read or is malformed; with several files\n"
    "the highest of them. send: 0 sent, 1 the check refused the pattern, 2 the file could\n"
    "not be read or the transfer failed. sheet: 0 written, 2 the file could not be read or\n"
    "OUT.pdf could not be written (then nothing is written).\n"
    "\n"
    "message, send and sheet are run by fabrino-stx-qt, found beside fabrino-stx or, installed,\n"
    "in ../lib/fabrino/ from its folder.\n";

int Dump(const Input& input)
{
    CTrindelDoc doc;
    if (!LoadStx(input, doc))
        return kExitError;
    // c_str() ends at a zero byte, but a zero in the comment is already written as \x00 by
    // DumpPattern, so the text is whole.
    std::fputs(DumpPattern(doc).c_str(), stdout);
    return kExitPassed;
}

int Check(const Input& input, bool beforeSave)
{
    CTrindelDoc doc;
    if (!LoadStx(input, doc))
        return kExitError;
    CConsoleHost messages(stdout);
    doc.SetHost(&messages);
    // CheckBeforeSave gives an answer code, so only IDYES counts as passed; CheckBeforeSend is
    // used as a plain yes or no.
    const bool passed = beforeSave ? doc.CheckBeforeSave() == IDYES : doc.CheckBeforeSend();
    // The host is declared after the document and so destroyed before it; detaching keeps the
    // document from holding a dead pointer meanwhile.
    doc.SetHost(nullptr);
    return passed ? kExitPassed : kExitRefused;
}

// One command on each file, in order. Several files are told apart as head
// does: a line "==> FILE <==" before each one's output, a blank line between
// them. The status is the worst of them (the exit codes rise with the trouble).
template <typename Command>
int ForEachFile(const std::vector<std::string>& paths, Command command)
{
    const bool several = paths.size() > 1;
    int status = kExitPassed;
    for (size_t i = 0; i < paths.size(); ++i) {
        // The blank line comes before a header, not after an output, so the first has none and
        // nothing trails the last.
        if (several)
            std::printf("%s==> %s <==\n", i > 0 ? "\n" : "", paths[i].c_str());
        // A file that fails does not stop the rest: statuses 0, 2 and 1 in turn give 2.
        status = std::max(status, command(Input{paths[i], several}));
    }
    return status;
}

// The largest pattern's text is about 12 KB (some 500 point lines and the
// settings); this leaves room for any amount of comment lines a person writes,
// and keeps a wrong file or an endless stream from filling the memory.
constexpr std::streamsize kMaxTextBytes = 1 << 20;

// Reads at most one byte past the limit, to tell a text that is too long.
bool ReadAtMost(std::istream& in, const std::string& path, std::string& text)
{
    text.resize(static_cast<size_t>(kMaxTextBytes) + 1);
    in.read(text.data(), kMaxTextBytes + 1);
    // A short read sets the stream's fail state, so success is judged by gcount() alone; the text
    // is cut to the bytes received.
    text.resize(static_cast<size_t>(in.gcount()));
    // 1048576 bytes pass; a read of 1048577 shows that the text is longer.
    if (in.gcount() <= kMaxTextBytes)
        return true;
    Complain(path + ": longer than " + std::to_string(kMaxTextBytes) + " bytes, more than the text of any pattern");
    return false;
}

bool ReadText(const std::string& path, std::string& text)
{
    if (path == "-")
        return ReadAtMost(std::cin, path, text);
    std::ifstream file;
    return OpenRegularFile(path, file) && ReadAtMost(file, path, text);
}

// What was built must come back from the file: a feed over 30 steps, a first
// point off length 0, or a tension the next Start or End record overrides
// would not, and is refused here rather than written differently.
bool ReadsBackAsBuilt(const std::string& textPath, const CTrindelDoc& doc, const std::string& image,
                      const std::vector<int>& pointLines, bool paddedFront)
{
    // Reading the bytes back through ReadStx into a fresh document tests the real outcome instead
    // of repeating the format's rules here.
    CTrindelDoc back;
    std::istringstream in(image);
    if (!back.ReadStx(in)) {
        Complain(textPath + ": the pattern needs " + std::to_string(doc.CountStxRecords()) +
                 " records, more than an STX file holds");
        return false;
    }
    // Stops at the shorter list; a differing count is left to the comparison of the dumps below,
    // through its points= line.
    for (int i = 0; i < doc.GetCount() && i < back.GetCount(); ++i) {
        // Points are compared in their text form, so the message can quote both exactly as a dump
        // would show them.
        const std::string built = DumpPoint(i + 1, *doc.GetAt(i));
        const std::string read = DumpPoint(i + 1, *back.GetAt(i));
        if (built == read)
            continue;
        // Turns the document's index into the text's. With paddedFront the document has one point
        // in front that the text lacks, so index 3 is the text's index 2, its point 3. The clamp
        // gives index 0 the first point line, and an index past the end the last one.
        const int textIndex = std::clamp(i - (paddedFront ? 1 : 0), 0, static_cast<int>(pointLines.size()) - 1);
        Complain(textPath + ":" + std::to_string(pointLines[static_cast<size_t>(textIndex)]) + ": point " +
                 std::to_string(textIndex + 1) + " cannot be stored as given; the file would read back as \"" +
                 read + "\" for \"" + built + "\"");
        return false;
    }
    // Catches what the loop cannot: a difference in a setting, the comment or the number of
    // points.
    if (DumpPattern(doc) != DumpPattern(back)) {
        Complain(textPath + ": the pattern does not read back as built");
        return false;
    }
    return true;
}

// Parses, encodes and reads back in memory before the output is touched, so an error on the way
// leaves an existing OUT.stx as it was.
int Build(const std::string& textPath, const std::string& outPath)
{
    std::string text;
    if (!ReadText(textPath, text))
        return kExitError;
    CTrindelDoc doc;
    std::vector<int> pointLines;
    TextError error;
    if (!ParsePattern(text, doc, pointLines, error)) {
        Complain(textPath + ":" + std::to_string(error.line) + ": " + error.message);
        return kExitError;
    }
    // Taken before WriteStx: it tells whether the text's own first point has the Start marker, for
    // which the line lookup in ReadsBackAsBuilt allows one extra point in front.
    const bool paddedFront = doc.GetCount() > 0 && doc.GetAt(0)->Marker() == kStartMarker;
    std::ostringstream out;
    doc.WriteStx(out);
    const std::string image = out.str();
    if (!ReadsBackAsBuilt(textPath, doc, image, pointLines, paddedFront))
        return kExitError;
    // The size is passed along because the image is binary and may hold zero bytes.
    if (!WriteFileAtomically(outPath, image.data(), image.size())) {
        Complain(outPath + ": cannot be written");
        return kExitError;
    }
    return kExitPassed;
}

int Usage()
{
    std::fputs(kUsage, stderr);
    return kExitError;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args = Utf8Arguments(argc, argv);
    if (args.empty())
        return Usage();
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return kExitPassed;
    }
    if (command == "--version") {
        // FABRINO_VERSION must be a string literal, since it is joined to the text at compile
        // time.
        std::puts("fabrino-stx " FABRINO_VERSION);
        return kExitPassed;
    }
    // Comes before the argument counts are tested: fabrino-stx-qt gets argv as it stands and
    // judges its arguments itself.
    if (IsQtCommand(command))
        return RunQtCommand(command, argv);
    // build with a wrong number of arguments is not handled here and ends in one of the Usage()
    // calls below.
    if (command == "build" && args.size() == 3)
        return Build(args[1], args[2]);
    // Counts only right after check; further on, --save is taken as a file name.
    const bool beforeSave = command == "check" && args.size() > 1 && args[1] == "--save";
    // Both offsets stay within args: it is not empty here, and beforeSave implies at least two
    // elements.
    const std::vector<std::string> files(args.begin() + (beforeSave ? 2 : 1), args.end());
    if (files.empty())
        return Usage();
    if (command == "dump")
        return ForEachFile(files, Dump);
    if (command == "check")
        return ForEachFile(files, [beforeSave](const Input& input) { return Check(input, beforeSave); });
    return Usage();
}
