/*
 * Turns ribbon XML or its compiled bytes into a RibbonDescription, and makes those bytes from one.
 * Parse() runs a Parser, whose Read functions walk down the XML tree over one shared
 * QXmlStreamReader and stop at the first failure. Compiled() and FromCompiled() send a writer or a
 * reader through the same Fields() overloads, so the order of the calls there is the stored
 * format. Either way in, the caller gets a whole description or nothing. The lookup by id and the
 * cleaning of labels work on plain data and touch no stream.
 */
#include "RibbonDescription.h"

#include <QDataStream>
#include <QXmlStreamReader>
#include <type_traits>

namespace {

// "Quick Print(&Q)": the label without the mnemonic in brackets at its end
// that a Japanese label carries (the character may be a surrogate pair). A
// line break after the brackets stays.
QString WithoutTrailingMnemonic(const QString& label)
{
    // end is the position just after the closing bracket, so with a final line break it is one
    // less than the size. The text removed stops at end, which is what keeps the break.
    qsizetype end = label.size();
    if (end > 0 && label[end - 1] == QLatin1Char('\n'))
        --end;
    // The shortest mnemonic, "(&Q)", has four characters; a shorter label also must not be indexed
    // at end - 2.
    if (end < 4 || label[end - 1] != QLatin1Char(')'))
        return label;
    // Index of the mnemonic character, just before the bracket. For a surrogate pair it steps back
    // to the high half, so that the two characters before it are again the ones to test.
    qsizetype character = end - 2;
    if (character > 0 && label[character].isLowSurrogate() && label[character - 1].isHighSurrogate())
        --character;
    // "(&&)" is a bracketed literal ampersand, not a mnemonic, and stays. The test against 2 comes
    // first because the step back over a surrogate pair can leave character at 1, and character -
    // 2 would then lie before the label.
    if (character < 2 || label[character] == QLatin1Char('&') || label[character - 1] != QLatin1Char('&') ||
        label[character - 2] != QLatin1Char('('))
        return label;
    // For "Quick Print(&Q)" end is 15 and character 13, so four characters go from index 11 and
    // "Quick Print" is left.
    return QString(label).remove(character - 2, end - (character - 2));
}

// Reads the XML in one forward pass. Each Read function starts with the reader on its element's
// start tag, takes the attributes first, since they are gone once the reader moves on, and on
// success leaves the reader at the matching end tag. A function that stopped short of it would
// make its caller's loop take a child for the next sibling.
class Parser {
public:
    explicit Parser(const QByteArray& xml) : m_reader(xml) {}

    bool Run(RibbonDescription& description)
    {
        // Empty input, or XML broken before its first element, also ends here with this message
        // instead of the reader's own.
        if (!m_reader.readNextStartElement() || m_reader.name() != QLatin1String("ribbon"))
            return Fail(QStringLiteral("the root element must be <ribbon>"));
        description.keyTips = BoolAttribute(QStringLiteral("keyTips"), true);
        description.tooltipDescriptions = BoolAttribute(QStringLiteral("tooltipDescriptions"), true);
        while (m_ok && m_reader.readNextStartElement()) {
            const auto name = m_reader.name();
            if (name == QLatin1String("applicationButton"))
                ReadApplicationButton(description);
            else if (name == QLatin1String("tabElements"))
                ReadButtons(description.tabElements);
            else if (name == QLatin1String("category"))
                ReadCategory(description);
            else if (name == QLatin1String("quickAccess"))
                ReadQuickAccess(description);
            else if (name == QLatin1String("contextMenu"))
                ReadContextMenu(description);
            else
                Unexpected();
        }
        // readNextStartElement() returns false both at the parent's end tag and on malformed XML,
        // so the end of the loops alone does not tell success from an error. Only this test
        // reports XML that breaks off halfway.
        if (m_ok && m_reader.hasError())
            return Fail(m_reader.errorString());
        return m_ok;
    }

    QString Error() const { return m_error; }

private:
    // Keeps the first message, with the line the reader has reached; later failures while the
    // calls unwind do not replace it. Returns false so that Run() can fail in one statement. The
    // loops test m_ok before they read on, so one failure ends all of them.
    bool Fail(const QString& message)
    {
        if (m_ok)
            m_error = QStringLiteral("line %1: %2").arg(m_reader.lineNumber()).arg(message);
        m_ok = false;
        return false;
    }

    void Unexpected() { Fail(QStringLiteral("unexpected <%1>").arg(m_reader.name().toString())); }

    QString Attribute(const QString& name) const { return m_reader.attributes().value(name).toString(); }

    // Only the exact text "true" counts as true: "1" or "True" gives false. A missing or empty
    // attribute gives the default.
    bool BoolAttribute(const QString& name, bool defaultValue) const
    {
        const auto value = m_reader.attributes().value(name);
        if (value.isEmpty())
            return defaultValue;
        return value == QLatin1String("true");
    }

    // An empty attribute counts as missing. The result is 0 whenever there is no number, with a
    // failure recorded if the attribute is required or its text is not a number, so callers can go
    // on and leave the check to m_ok.
    int IntAttribute(const QString& name, bool required)
    {
        const auto value = m_reader.attributes().value(name);
        if (value.isEmpty()) {
            if (required)
                Fail(QStringLiteral("<%1> needs %2").arg(m_reader.name().toString(), name));
            return 0;
        }
        bool ok = false;
        const int number = value.toInt(&ok);
        if (!ok)
            Fail(QStringLiteral("%1=\"%2\" is not a number").arg(name, value.toString()));
        return number;
    }

    // Reads attributes only and does not move the reader, so the caller can still read more of
    // them and must then consume the element. Key tips are stored in upper case: "fp" becomes
    // "FP".
    void ReadCommon(RibbonElementDesc& element, bool needsId)
    {
        element.id = IntAttribute(QStringLiteral("id"), needsId);
        if (needsId && m_ok && element.id <= 0)
            Fail(QStringLiteral("id must be positive"));
        element.name = Attribute(QStringLiteral("name"));
        element.label = Attribute(QStringLiteral("label"));
        element.keyTip = Attribute(QStringLiteral("keyTip")).toUpper();
        element.icon = Attribute(QStringLiteral("icon"));
    }

    // One element of a panel, a menu or a button list; false for an unknown tag.
    bool ReadElement(std::vector<RibbonElementDesc>& into, bool panelElements)
    {
        // This is a view into the reader's current token, valid only until the reader moves; every
        // comparison below therefore comes before the branch that reads on.
        const auto name = m_reader.name();
        RibbonElementDesc element;
        if (name == QLatin1String("button")) {
            ReadCommon(element, true);
            // Takes the place of skipCurrentElement(): for a button without a menu its first read
            // arrives at the button's end tag.
            ReadButtonMenu(element);
        } else if (name == QLatin1String("separator")) {
            element.kind = RibbonElementKind::Separator;
            m_reader.skipCurrentElement();
        } else if (panelElements && name == QLatin1String("checkBox")) {
            element.kind = RibbonElementKind::CheckBox;
            ReadCommon(element, true);
            m_reader.skipCurrentElement();
        } else if (panelElements && name == QLatin1String("label")) {
            element.kind = RibbonElementKind::Label;
            ReadCommon(element, false);
            m_reader.skipCurrentElement();
        } else if (panelElements && name == QLatin1String("comboBox")) {
            element.kind = RibbonElementKind::ComboBox;
            ReadCommon(element, true);
            element.width = IntAttribute(QStringLiteral("width"), true);
            element.hasEditBox = BoolAttribute(QStringLiteral("editBox"), false);
            m_reader.skipCurrentElement();
        } else if (panelElements && name == QLatin1String("slider")) {
            element.kind = RibbonElementKind::Slider;
            ReadCommon(element, true);
            element.width = IntAttribute(QStringLiteral("width"), true);
            element.minimum = IntAttribute(QStringLiteral("min"), true);
            element.maximum = IntAttribute(QStringLiteral("max"), true);
            element.position = IntAttribute(QStringLiteral("pos"), true);
            // A minimum equal to the maximum passes if the position is the same number.
            if (m_ok && (element.minimum > element.maximum || element.position < element.minimum ||
                         element.position > element.maximum))
                Fail(QStringLiteral("slider range"));
            m_reader.skipCurrentElement();
        } else {
            // The reader has not moved, so the caller's Unexpected() can still name the tag.
            return false;
        }
        // Also reached after a failure, with a half-filled element; Parse() drops the whole
        // description in that case.
        into.push_back(std::move(element));
        return true;
    }

    // Calls ReadButtons(), which comes back here through ReadElement() for each button, so menus
    // nest as deep as the XML does. Any child other than a menu is an error, and so is another
    // menu after one that has items.
    void ReadButtonMenu(RibbonElementDesc& button)
    {
        while (m_ok && m_reader.readNextStartElement()) {
            if (m_reader.name() != QLatin1String("menu") || button.HasMenu()) {
                Unexpected();
                return;
            }
            button.menuLabel = Attribute(QStringLiteral("label"));
            ReadButtons(button.menu);
        }
    }

    void ReadButtons(std::vector<RibbonElementDesc>& into)
    {
        while (m_ok && m_reader.readNextStartElement())
            if (!ReadElement(into, false))
                Unexpected();
    }

    void ReadApplicationButton(RibbonDescription& description)
    {
        description.applicationLabel = Attribute(QStringLiteral("label"));
        description.applicationKeyTip = Attribute(QStringLiteral("keyTip")).toUpper();
        while (m_ok && m_reader.readNextStartElement()) {
            if (m_reader.name() == QLatin1String("recentFiles")) {
                description.recentFilesLabel = Attribute(QStringLiteral("label"));
                description.recentFilesId = IntAttribute(QStringLiteral("id"), true);
                description.recentFilesCount = IntAttribute(QStringLiteral("count"), true);
                m_reader.skipCurrentElement();
            } else if (m_reader.name() == QLatin1String("mainPanelButton")) {
                // Children of this element are skipped, so an entry in applicationBottom gets no
                // menu.
                RibbonElementDesc element;
                ReadCommon(element, true);
                m_reader.skipCurrentElement();
                description.applicationBottom.push_back(std::move(element));
            } else if (!ReadElement(description.applicationMenu, false)) {
                Unexpected();
            }
        }
    }

    void ReadCategory(RibbonDescription& description)
    {
        RibbonCategoryDesc category;
        category.label = Attribute(QStringLiteral("label"));
        category.keyTip = Attribute(QStringLiteral("keyTip")).toUpper();
        while (m_ok && m_reader.readNextStartElement()) {
            if (m_reader.name() != QLatin1String("panel")) {
                Unexpected();
                return;
            }
            RibbonPanelDesc panel;
            panel.label = Attribute(QStringLiteral("label"));
            panel.keyTip = Attribute(QStringLiteral("keyTip")).toUpper();
            panel.icon = Attribute(QStringLiteral("icon"));
            while (m_ok && m_reader.readNextStartElement())
                if (!ReadElement(panel.elements, true))
                    Unexpected();
            category.panels.push_back(std::move(panel));
        }
        description.categories.push_back(std::move(category));
    }

    void ReadQuickAccess(RibbonDescription& description)
    {
        while (m_ok && m_reader.readNextStartElement()) {
            if (m_reader.name() != QLatin1String("command")) {
                Unexpected();
                return;
            }
            RibbonElementDesc element;
            ReadCommon(element, true);
            m_reader.skipCurrentElement();
            description.quickAccess.push_back(std::move(element));
        }
    }

    void ReadContextMenu(RibbonDescription& description)
    {
        description.addToQuickAccessText = Attribute(QStringLiteral("addToQuickAccess"));
        description.removeFromQuickAccessText = Attribute(QStringLiteral("removeFromQuickAccess"));
        m_reader.skipCurrentElement();
    }

    QXmlStreamReader m_reader;
    bool m_ok = true;
    QString m_error;
};

// Depth first: an element is tested before its own menu, and that menu before the next element.
// The pointer leads into the vectors themselves, so it holds only while the description lives and
// its lists are not changed.
const RibbonElementDesc* FindIn(const std::vector<RibbonElementDesc>& elements, int id)
{
    for (const auto& element : elements) {
        if (element.id == id && element.kind != RibbonElementKind::Separator)
            return &element;
        if (const auto* found = FindIn(element.menu, id))
            return found;
    }
    return nullptr;
}

}  // namespace

// --- The compiled form ------------------------------------------------------------
//
// A tag and a version, then every field in the order Fields() visits them,
// as QDataStream writes them: a list as its count and its items, a kind as a
// number. The same visit writes and reads, so the two cannot drift apart.

namespace {

constexpr quint32 kCompiledTag = 0x46524942;   // "FRIB"
// The bytes carry no field names. A change to the order or number of the calls in Fields(), or to
// the numbers of RibbonElementKind, needs a new version here, or older bytes would be read into
// the wrong fields.
constexpr quint16 kCompiledVersion = 1;
// More items than any ribbon holds: a count above it is damage, not a list.
constexpr quint32 kLongestList = 4096;

// A visitor for Fields(): plain values go straight to the stream, while kinds and lists have
// overloads of their own, which are chosen over the general template.
class CompiledWriter {
public:
    explicit CompiledWriter(QDataStream& stream) : m_stream(stream) {}
    template <typename Value>
    void operator()(const Value& value)
    {
        m_stream << value;
    }
    void operator()(RibbonElementKind kind) { m_stream << qint32(kind); }
    template <typename Item>
    void operator()(const std::vector<Item>& items);

private:
    QDataStream& m_stream;
};

// The reading counterpart of CompiledWriter. A failure does not stop the visit at once: the plain
// fields that follow are still read, but no further list is filled, and Ok() stays false to the
// end.
class CompiledReader {
public:
    explicit CompiledReader(QDataStream& stream) : m_stream(stream) {}
    bool Ok() const { return m_bOk && m_stream.status() == QDataStream::Ok; }
    template <typename Value>
    void operator()(Value& value)
    {
        m_stream >> value;
    }
    void operator()(RibbonElementKind& kind)
    {
        qint32 number = -1;
        m_stream >> number;
        // Separator must remain the last kind, since it is the upper bound here; a kind added
        // after it would be refused as damage.
        if (number < 0 || number > qint32(RibbonElementKind::Separator))
            m_bOk = false;
        kind = RibbonElementKind(number);
    }
    template <typename Item>
    void operator()(std::vector<Item>& items);

private:
    QDataStream& m_stream;
    bool m_bOk = true;
};

// Element is deduced as const when writing and as non-const when reading; remove_const_t lets one
// overload serve both. The constraints are what tell the four Fields() templates apart, as their
// parameters are otherwise alike.
template <typename Archive, typename Element>
void Fields(Archive& field, Element& element)
    requires std::is_same_v<std::remove_const_t<Element>, RibbonElementDesc>
{
    field(element.kind);
    field(element.id);
    field(element.name);
    field(element.label);
    field(element.keyTip);
    field(element.icon);
    field(element.width);
    field(element.minimum);
    field(element.maximum);
    field(element.position);
    field(element.hasEditBox);
    field(element.menuLabel);
    field(element.menu);
}

template <typename Archive, typename Panel>
void Fields(Archive& field, Panel& panel)
    requires std::is_same_v<std::remove_const_t<Panel>, RibbonPanelDesc>
{
    field(panel.label);
    field(panel.keyTip);
    field(panel.icon);
    field(panel.elements);
}

template <typename Archive, typename Category>
void Fields(Archive& field, Category& category)
    requires std::is_same_v<std::remove_const_t<Category>, RibbonCategoryDesc>
{
    field(category.label);
    field(category.keyTip);
    field(category.panels);
}

template <typename Archive, typename Ribbon>
void Fields(Archive& field, Ribbon& ribbon)
    requires std::is_same_v<std::remove_const_t<Ribbon>, RibbonDescription>
{
    field(ribbon.keyTips);
    field(ribbon.tooltipDescriptions);
    field(ribbon.applicationLabel);
    field(ribbon.applicationKeyTip);
    field(ribbon.applicationMenu);
    field(ribbon.applicationBottom);
    field(ribbon.recentFilesLabel);
    field(ribbon.recentFilesId);
    field(ribbon.recentFilesCount);
    field(ribbon.tabElements);
    field(ribbon.categories);
    field(ribbon.quickAccess);
    field(ribbon.addToQuickAccessText);
    field(ribbon.removeFromQuickAccessText);
}

template <typename Item>
void CompiledWriter::operator()(const std::vector<Item>& items)
{
    m_stream << quint32(items.size());
    for (const Item& item : items)
        Fields(*this, item);
}

// Fields() and this function call each other, which is how panels inside categories and menus
// inside buttons are read.
template <typename Item>
void CompiledReader::operator()(std::vector<Item>& items)
{
    quint32 count = 0;
    m_stream >> count;
    // Tested before resize(), so a damaged count does not allocate memory: 4096 items pass, 4097
    // do not. Ok() also covers a count that could not be read and a failure earlier in the visit.
    if (count > kLongestList || !Ok()) {
        m_bOk = false;
        return;
    }
    items.resize(count);
    for (Item& item : items) {
        Fields(*this, item);
        if (!Ok())
            return;
    }
}

// Set on both streams before the first value. Without it each stream would use the default format
// of the Qt it runs with, and bytes written under one Qt release might not be read the same under
// another.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

}  // namespace

QByteArray RibbonDescription::Compiled() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << kCompiledTag << kCompiledVersion;
    CompiledWriter writer(stream);
    Fields(writer, *this);
    return bytes;
}

std::optional<RibbonDescription> RibbonDescription::FromCompiled(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(kStreamVersion);
    quint32 tag = 0;
    quint16 version = 0;
    stream >> tag >> version;
    // Bytes too short for the header leave zeros in these variables, which match neither constant,
    // so empty input ends here too.
    if (tag != kCompiledTag || version != kCompiledVersion)
        return std::nullopt;
    RibbonDescription description;
    CompiledReader reader(stream);
    Fields(reader, description);
    // Bytes left over after the last field mean that the data does not fit this layout, even if
    // each read succeeded.
    if (!reader.Ok() || !stream.atEnd())
        return std::nullopt;
    return description;
}

// The error text is written only on failure, and error may be null.
std::optional<RibbonDescription> RibbonDescription::Parse(const QByteArray& xml, QString* error)
{
    RibbonDescription description;
    Parser parser(xml);
    if (!parser.Run(description)) {
        if (error)
            *error = parser.Error();
        return std::nullopt;
    }
    return description;
}

const RibbonElementDesc* RibbonDescription::FindElement(int id) const
{
    // Labels without an id carry 0, so a search for 0 would otherwise find the first of them.
    if (id <= 0)
        return nullptr;
    for (const auto* list : {&applicationMenu, &applicationBottom, &tabElements})
        if (const auto* found = FindIn(*list, id))
            return found;
    for (const auto& category : categories)
        for (const auto& panel : category.panels)
            if (const auto* found = FindIn(panel.elements, id))
                return found;
    // Searched last, so that an element shown elsewhere, with its full label and menu, wins over a
    // quick access entry that repeats its id.
    return FindIn(quickAccess, id);
}

// The bracketed mnemonic has to go first: with its "&" already removed, "(Q)" could no longer be
// told from ordinary text in brackets.
QString RibbonDisplayText(const QString& label)
{
    const QString text = WithoutTrailingMnemonic(label);
    QString result;
    result.reserve(text.size());
    // At an ampersand i moves on to the next character, which is copied whatever it is: "A&&B"
    // gives "A&B" and "&File" gives "File". A single ampersand at the very end has nothing after
    // it and is dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&x" shows x (a mnemonic marker before it), so "&&" shows one ampersand.
        if (text[i] == QLatin1Char('&') && ++i == text.size())
            break;
        result += text[i];
    }
    return result;
}
