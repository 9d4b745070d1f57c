#include "TrindelDoc.h"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>

#include "PatternLimits.h"
#include "StringIds.h"

namespace {

constexpr uint8_t kCommand = 0x80;
constexpr uint8_t kCommandEnd = 0x00;
constexpr uint8_t kCommandStart = 0x03;
constexpr uint8_t kCommandLoop = 0x04;
constexpr uint8_t kCommandClose = 0xFF;
constexpr int kMaxFileWidth = 900;
// The file holds the two widths 0.2 mm larger than the document.
constexpr int kFileWidthAllowance = 20;

int ArcIndex(long long x)
{
    return static_cast<int>(std::min(x < 0 ? -x : x, 22LL));
}

// The point's position along the feed with the needle's arc taken out.
long long Base(const int (&arc)[23], const CStitch& point)
{
    return static_cast<long long>(point.m_nY) - arc[ArcIndex(point.m_nX)];
}

// Byte 0 of a point record. 0x80 would turn the point into a command record,
// so widths beyond what a signed byte holds stop at -127..127.
uint8_t WidthByte(int x)
{
    return static_cast<uint8_t>(std::clamp(-static_cast<long long>(x), -127LL, 127LL));
}

// Byte 1 of a point record: the step to the next point, within the feed limit.
uint8_t FeedByte(long long step)
{
    return static_cast<uint8_t>(std::clamp<long long>(step, -limits::kMaxFeed, limits::kMaxFeed));
}

class RecordWriter {
public:
    explicit RecordWriter(uint8_t* buffer) : m_pOut(buffer) {}
    void Put(uint8_t b0, long long b1, uint8_t b2, long long b3)
    {
        m_pOut[0] = b0;
        m_pOut[1] = static_cast<uint8_t>(b1);
        m_pOut[2] = b2;
        m_pOut[3] = static_cast<uint8_t>(b3);
        m_pOut += 4;
        ++m_nCount;
    }
    int Count() const { return m_nCount; }

private:
    uint8_t* m_pOut;
    int m_nCount = 0;
};

uint16_t FileWidth(uint16_t documentWidth)
{
    return static_cast<uint16_t>(std::min(documentWidth + kFileWidthAllowance, kMaxFileWidth));
}

uint16_t DocumentWidth(uint16_t fileWidth)
{
    return static_cast<uint16_t>(std::max(fileWidth - kFileWidthAllowance, 0));
}

// The bytes of an STX file for the pattern as it stands after padding.
std::vector<uint8_t> EncodeStxFile(CTrindelDoc& doc)
{
    doc.PadMarkerEnds();
    std::vector<uint8_t> image(kStxHeaderSize + 4 * static_cast<size_t>(doc.CountStxRecords()));
    const int records = doc.EncodeStxRecords(image.data() + kStxHeaderSize);
    image.resize(kStxHeaderSize + 4 * static_cast<size_t>(records));

    StxHeader header = doc.m_header;
    header.wAutoWidth = FileWidth(header.wAutoWidth);
    header.wMaxWidth = FileWidth(header.wMaxWidth);
    StxHeaderToBytes(header, image.data());
    return image;
}

}  // namespace

int CTrindelDoc::CountStxRecords() const
{
    const auto marked = std::count_if(m_stitches.begin(), m_stitches.end(),
                                      [](const auto& point) { return point->Marker() != kNoMarker; });
    return GetCount() + static_cast<int>(marked) + 1;
}

// The Start point must not be the first record and a Loop or End point not the
// last, so the machine gets a plain stitch on either side of the repeat.
void CTrindelDoc::PadMarkerEnds()
{
    if (m_stitches.empty())
        return;
    const auto plainCopy = [](const CStitch& point) {
        auto copy = std::make_unique<CStitch>(point);
        copy->m_nAttribute = kNoMarker;
        return copy;
    };
    if (m_stitches.front()->Marker() == kStartMarker) {
        m_stitches.insert(m_stitches.begin(), plainCopy(*m_stitches.front()));
        MarkSewingChanged();
    }
    const int last = m_stitches.back()->Marker();
    if (last == kLoopMarker || last == kEndMarker) {
        m_stitches.push_back(plainCopy(*m_stitches.back()));
        MarkSewingChanged();
    }
}

int CTrindelDoc::EncodeStxRecords(uint8_t* buffer)
{
    RecordWriter out(buffer);
    if (!m_stitches.empty()) {
        // The first point lies at length 0 whatever its m_nY says.
        long long base = -m_arcOffset[ArcIndex(m_stitches.front()->m_nX)];
        for (size_t i = 0; i + 1 < m_stitches.size(); ++i) {
            const CStitch& point = *m_stitches[i];
            const long long next = Base(m_arcOffset, *m_stitches[i + 1]);
            const int marker = point.Marker();
            if (marker == kStartMarker)
                out.Put(kCommand, kCommandStart, 0, point.m_nTension);
            else if (marker == kEndMarker)
                out.Put(kCommand, kCommandEnd, 0, point.m_nTension);
            out.Put(WidthByte(point.m_nX), FeedByte(next - base), 0, point.m_nTension);
            if (marker == kLoopMarker)
                out.Put(kCommand, kCommandLoop, 0, point.m_nTension);
            base = next;
        }
        const CStitch& last = *m_stitches.back();
        out.Put(WidthByte(last.m_nX), FeedByte(m_nSpacing), 0,
                last.m_nTension < 0 ? 1 : std::min(last.m_nTension, 100));
        out.Put(kCommand, kCommandClose, 0, 0);
    }
    // Whatever header size the pattern was read with, it is written with the
    // 68-byte header, and an empty pattern still gives a file its reader takes.
    m_header.wHeaderSize = kStxHeaderSize;
    m_header.wRecordCount = static_cast<uint16_t>(out.Count());
    m_header.dwFileSize = static_cast<uint32_t>(kStxHeaderSize + 4 * out.Count());
    return out.Count();
}

size_t CTrindelDoc::WriteStx(std::ostream& file)
{
    const std::vector<uint8_t> image = EncodeStxFile(*this);
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    // Padding may have added points the list pane does not show yet.
    if (!Host().IsInsertMode())
        RefillPointList();
    return file ? image.size() : 0;
}

std::vector<uint8_t> CTrindelDoc::BuildStxImage()
{
    std::vector<uint8_t> image = EncodeStxFile(*this);
    RefillPointList();
    Host().UpdateAllViews();
    return image;
}

bool CTrindelDoc::RefuseStx(int textId)
{
    MessageRequest request;
    request.textId = textId;
    request.captionId = ids::IDS_CAPTION_CONFIRM;
    request.icon = MessageIcon::Error;
    request.buttons = MessageButtons::Ok;
    Host().ShowMessage(request);
    return false;
}

bool CTrindelDoc::ReadStx(std::istream& file)
{
    Host().ClearRows();
    // One byte more than the format allows tells a file that is too long.
    std::array<uint8_t, kStxMaxFileSize + 1> bytes;
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const size_t length = static_cast<size_t>(file.gcount());
    if (length > static_cast<size_t>(kStxMaxFileSize))
        return RefuseStx(ids::IDS_STX_FILE_TOO_LARGE);
    // Without a whole header there is nothing to take from the file.
    if (length < static_cast<size_t>(kStxHeaderSize))
        return RefuseStx(ids::IDS_STX_TOO_MANY_STITCHES);

    StxHeaderFromBytes(bytes.data(), m_header);
    if (m_header.dwFileSize != length || m_header.wRecordCount > kStxMaxRecords)
        return RefuseStx(ids::IDS_STX_TOO_MANY_STITCHES);
    m_header.wAutoWidth = DocumentWidth(m_header.wAutoWidth);
    m_header.wMaxWidth = DocumentWidth(m_header.wMaxWidth);

    ReadStxRecords(bytes.data(), length);
    Host().SetLastLength(m_stitches.empty() ? 0 : m_stitches.back()->m_nY);
    Host().SelectSpacing(m_nSpacing);
    PushUndoState();
    m_nRestoredCount = 0;
    Host().ResetAnimation();
    return true;
}

// Markers come as command records: Start and End before their point, Loop
// after it. Each marker is taken once; later repeats are ignored.
void CTrindelDoc::ReadStxRecords(const uint8_t* bytes, size_t length)
{
    ++m_nRevision;
    bool hasBase = false;
    long long base = 0;
    bool startSeen = false, startPending = false;
    bool endSeen = false, endPending = false;
    bool loopSeen = false;
    CStitch* last = nullptr;
    int lastFeed = 0;

    m_stitches.reserve(m_header.wRecordCount);
    size_t offset = m_header.wHeaderSize;
    for (int i = 0; i < m_header.wRecordCount && offset + 4 <= length; ++i, offset += 4) {
        const uint8_t* record = bytes + offset;
        if (record[0] == kCommand) {
            if (record[1] == kCommandClose)
                break;
            if (record[1] == kCommandEnd && !endSeen) {
                endSeen = endPending = true;
            } else if (record[1] == kCommandStart && !startSeen) {
                startSeen = startPending = true;
            } else if (record[1] == kCommandLoop && !loopSeen && last) {
                loopSeen = true;
                last->m_nAttribute = kLoopMarker;
                Host().SetRowAttribute(GetCount() - 1, kLoopMarker);
            }
            // A Start or End record stands before its point, so this hands
            // the marked point's tension to the point before it.
            if (last)
                last->m_nTension = record[3];
            continue;
        }
        const int width = static_cast<int8_t>(record[0]);
        const int arc = m_arcOffset[ArcIndex(width)];
        if (!hasBase) {
            base = -arc;
            hasBase = true;
        }
        auto point = std::make_unique<CStitch>();
        point->m_nX = -width;
        point->m_nY = static_cast<int>(base + arc);
        if (startPending) {
            point->m_nAttribute = kStartMarker;
            startPending = false;
        }
        if (endPending) {
            point->m_nAttribute = kEndMarker;
            endPending = false;
        }
        point->m_nTension = record[3];
        last = point.get();
        m_stitches.push_back(std::move(point));
        Host().AddPointRow(last->m_nX, last->m_nY, last, last->m_nAttribute);
        lastFeed = static_cast<int8_t>(record[1]);
        base += lastFeed;
    }
    m_nSpacing = lastFeed;
}
