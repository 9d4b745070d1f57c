/*
 * Turns the bytes of a design file into plain points by running the editor's document reader over
 * them. FromFile reads a bounded part of the file and hands it to FromBytes, where a host attached
 * to a temporary document notes why the reader refuses.
 */
#include "DesignSummary.h"

#include <QFile>
#include <sstream>

#include "document/StringIds.h"
#include "document/TrindelDoc.h"

namespace {

// The reader's refusal, taken from the message it would show.
class RefusalHost : public DocumentHost {
public:
    int ShowMessage(const MessageRequest& request) override
    {
        // The first message counts as the reason; later ones do not replace it.
        if (m_nTextId == 0)
            m_nTextId = request.textId;
        return DocumentHost::ShowMessage(request);
    }
    BrevikText Refusal() const
    {
        switch (m_nTextId) {
        case ids::IDS_STX_FILE_TOO_LARGE: return BrevikText::FileTooLarge;
        case ids::IDS_STX_TOO_MANY_STITCHES: return BrevikText::TooManyStitches;
        default: return BrevikText::Unreadable;
        }
    }

private:
    int m_nTextId = 0;
};

}  // namespace

DesignSummary DesignSummary::FromBytes(const QByteArray& bytes)
{
    // Declared before the document, the host is destroyed after it, so the pointer given to
    // SetHost stays valid for the document's whole life.
    RefusalHost host;
    CTrindelDoc document;
    document.SetHost(&host);
    std::istringstream stream(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    DesignSummary summary;
    summary.readable = document.ReadStx(stream);
    if (!summary.readable) {
        summary.refusal = host.Refusal();
        return summary;
    }
    summary.points.reserve(static_cast<size_t>(document.GetCount()));
    for (const auto& stitch : document.Stitches())
        summary.points.push_back({stitch->m_nX, stitch->m_nY, stitch->Marker()});
    return summary;
}

QByteArray DesignSummary::ReadDesignBytes(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.read(kStxMaxFileSize + 1) : QByteArray();
}

DesignSummary DesignSummary::FromFile(const QString& path)
{
    bool ok = false;
    const QByteArray bytes = ReadDesignBytes(path, &ok);
    return ok ? FromBytes(bytes) : DesignSummary{};
}
