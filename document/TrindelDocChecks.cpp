/*
 * Decides whether a pattern may be saved or sent. A single walk over the points reduces them to a
 * word of marker and range flags, which an ordered list of rules turns into one outcome. Saving
 * and sending evaluate the same rules and differ in how they treat that outcome: saving lets the
 * user answer a question with Yes, while sending refuses anything that does not pass. The points
 * themselves are read but not changed here.
 */
#include "TrindelDoc.h"

#include <cstdlib>

#include "MarkerFacts.h"
#include "PatternLimits.h"
#include "StringIds.h"

namespace {

// What one rule of the checks says about a pattern. A pattern that passes has
// no texts; a hard error refuses saving and sending alike; a question lets the
// user save anyway but refuses sending with its own text.
struct CheckOutcome {
    int saveTextId = 0;
    int saveExtraId = 0;
    int sendTextId = 0;
    bool question = false;

    bool Passes() const { return saveTextId == 0; }
};

CheckOutcome HardError(int textId)
{
    return {textId, 0, textId, false};
}

CheckOutcome Question(int saveTextId, int saveExtraId, int sendTextId)
{
    return {saveTextId, saveExtraId, sendTextId, true};
}

// The rules after "no points", in order; the first that applies decides.
CheckOutcome EvaluateRules(const CTrindelDoc& doc)
{
    using namespace ids;
    // One walk supplies the flags for the whole chain. The hard errors are tested before the
    // questions, so answering Yes to a marker question cannot let an out-of-range length or a
    // short repeat through.
    const uint32_t f = doc.AnalyzeMarkers();
    if (doc.GetCount() > limits::kMaxPoints)
        return HardError(IDS_STX_TOO_MANY_STITCHES);
    if (f & facts::kOutOfRange)
        return HardError(IDS_STITCH_LENGTH_EXCEEDED);
    if (f & facts::kShortRepeat)
        return HardError(IDS_TOO_FEW_AFTER_START);
    if (!doc.HasPointsAfterEnd())
        return HardError(IDS_TOO_FEW_AFTER_END);
    if (f & facts::kRepeatedMarkers)
        return Question(IDS_REPEATED_MARKERS_ASK, 0, IDS_REPEATED_MARKERS);
    if ((f & facts::kFirstEnd) && (f & facts::kLastStart))
        return Question(IDS_START_END_REVERSED_ASK, 0, IDS_START_END_REVERSED);
    if (!(f & (facts::kHasStart | facts::kHasEnd)))
        return Question(IDS_NO_START_AND_END_ASK, 0, IDS_NO_START_AND_END);
    // Start or End exists from here on, but the last marker is not End. For example, Loop, End,
    // Start reports Start and Loop reversed, whereas Start, End, Loop reports Loop and End
    // reversed.
    if (!(f & facts::kLastEnd)) {
        if (!(f & facts::kHasEnd))
            return Question(IDS_NO_END_POINT, IDS_SAVE_ANYWAY, IDS_NO_END_POINT);
        if (f & facts::kFirstLoop)
            return Question(IDS_START_LOOP_REVERSED, IDS_SAVE_ANYWAY, IDS_START_LOOP_REVERSED);
        return Question(IDS_LOOP_END_REVERSED, IDS_SAVE_ANYWAY, IDS_LOOP_END_REVERSED);
    }
    // The last marker is now End, so starting with Start is enough to pass; a Loop point is
    // optional. Loop, Start, End falls through to the next rule.
    if (f & facts::kFirstStart)
        return {};
    if ((f & facts::kHasStart) && (f & facts::kHasLoop))
        return Question(IDS_START_LOOP_REVERSED, IDS_SAVE_ANYWAY, IDS_START_LOOP_REVERSED);
    return Question(IDS_NO_START_POINT, IDS_SAVE_ANYWAY, IDS_NO_START_POINT);
}

MessageRequest CheckMessage(int textId, int extraTextId, bool question)
{
    MessageRequest request;
    request.textId = textId;
    request.extraTextId = extraTextId;
    request.captionId = ids::IDS_CAPTION_CONFIRM;
    request.icon = question ? MessageIcon::Question : MessageIcon::Error;
    request.buttons = question ? MessageButtons::YesNo : MessageButtons::Ok;
    return request;
}

}  // namespace

uint32_t CTrindelDoc::AnalyzeMarkers() const
{
    if (m_stitches.empty())
        return 0;
    int starts = 0, loops = 0, ends = 0;
    int first = kNoMarker, last = kNoMarker;
    bool outOfRange = false;
    // Counts the points from a Start point on while positive; the Loop or End
    // point after it freezes it by turning it negative.
    int span = -510;
    for (const auto& point : m_stitches) {
        const int marker = point->Marker();
        if (marker == kStartMarker) {
            ++starts;
            // A Start met while counting does not restart the count, but one met after a freeze
            // does, so the last run begun is the one judged.
            if (span < 0)
                span = 1;
        } else if (marker == kLoopMarker || marker == kEndMarker) {
            ++(marker == kLoopMarker ? loops : ends);
            if (span > 0)
                span = -span;
        }
        if (marker == kStartMarker || marker == kLoopMarker || marker == kEndMarker) {
            last = marker;
            if (first == kNoMarker)
                first = marker;
        }
        // Start itself takes span from 1 to 2. Start, two plain points, End therefore gives 3, 4,
        // then -4, and 4 - 2 leaves two points between, just enough. Without any Start, span stays
        // at -510 and the repeat is not called short.
        if (span > 0)
            ++span;
        if (point->m_nY > limits::kMaxLength || point->m_nY < limits::kMinLength)
            outOfRange = true;
    }

    // Two End points set both kHasEnd and kManyEnds, one sets kHasEnd alone.
    const auto count = [](int n, uint32_t one, uint32_t many) { return (n > 0 ? one : 0) | (n > 1 ? many : 0); };
    const auto which = [](int marker, uint32_t end, uint32_t start, uint32_t loop) {
        return marker == kEndMarker ? end : marker == kStartMarker ? start : marker == kLoopMarker ? loop : 0;
    };
    uint32_t result = count(ends, facts::kHasEnd, facts::kManyEnds) | count(loops, facts::kHasLoop, facts::kManyLoops) |
                      count(starts, facts::kHasStart, facts::kManyStarts) |
                      which(first, facts::kFirstEnd, facts::kFirstStart, facts::kFirstLoop) |
                      which(last, facts::kLastEnd, facts::kLastStart, facts::kLastLoop);
    // |span| - 2 points lie between the Start point and the marker that froze it.
    if (std::abs(span) - 2 < 2)
        result |= facts::kShortRepeat;
    if (outOfRange)
        result |= facts::kOutOfRange;
    return result;
}

bool CTrindelDoc::HasPointsAfterEnd() const
{
    const int n = GetCount();
    if (n < 4)
        return false;
    // Tests the last two positions rather than searching for an End, so a pattern of four or more
    // points without one also returns true.
    return GetAt(n - 1)->Marker() != kEndMarker && GetAt(n - 2)->Marker() != kEndMarker;
}

int CTrindelDoc::CheckBeforeSave()
{
    // An empty pattern is refused without showing a message.
    if (m_stitches.empty())
        return IDNO;
    const CheckOutcome outcome = EvaluateRules(*this);
    if (outcome.Passes())
        return IDYES;
    const int answer = Host().ShowMessage(CheckMessage(outcome.saveTextId, outcome.saveExtraId, outcome.question));
    // The answer to a hard error is ignored: the result is IDNO whatever the host returns.
    return outcome.question && answer == IDYES ? IDYES : IDNO;
}

bool CTrindelDoc::CheckBeforeSend()
{
    const CheckOutcome outcome = EvaluateRules(*this);
    if (outcome.Passes())
        return true;
    // Passing false turns even a question into an error with just an OK button, so the user cannot
    // override it.
    Host().ShowMessage(CheckMessage(outcome.sendTextId, 0, false));
    return false;
}
