/*
 * Turns the JSON text of a dialog layout into a DialogTemplate, or into nothing plus a reason.
 * DialogTemplate::Parse deals with the JSON syntax and the root object, then Parser walks the
 * tree: Dialog checks the caption, size and font before it hands the entries of the control list
 * to Control one by one. The names of kinds and flags are resolved through lookup tables. The
 * first problem ends the parse, and its reason goes back through the error pointer, which may be
 * null.
 */
#include "DialogTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

namespace {

struct Name {
    const char* text;
    unsigned value;
};

// Both tables share one entry type, so kinds are stored as unsigned and Control casts them back. A
// kind without an entry here makes the layout fail to parse.
constexpr Name kKinds[] = {
    {"button", unsigned(DialogControlKind::Button)},     {"edit", unsigned(DialogControlKind::Edit)},
    {"trackbar", unsigned(DialogControlKind::Trackbar)}, {"updown", unsigned(DialogControlKind::UpDown)},
    {"combobox", unsigned(DialogControlKind::ComboBox)}, {"radio", unsigned(DialogControlKind::Radio)},
    {"label", unsigned(DialogControlKind::Label)},       {"groupbox", unsigned(DialogControlKind::GroupBox)},
};

// Each value is a single bit, so Control can OR the flags together in whatever order they are
// listed, and a repeated flag changes nothing.
constexpr Name kFlags[] = {
    {"hidden", kDialogHidden},         {"readonly", kDialogReadOnly},   {"default", kDialogDefault},
    {"group", kDialogGroup},           {"noticks", kDialogNoTicks},     {"horizontal", kDialogHorizontal},
    {"arrowkeys", kDialogArrowKeys},   {"sorted", kDialogSorted},       {"vscroll", kDialogVScroll},
};

// The comparison is exact: "Button" does not find "button".
template <size_t N>
std::optional<unsigned> Lookup(const Name (&names)[N], const QString& text)
{
    for (const Name& name : names)
        if (text == QLatin1String(name.text))
            return name.value;
    return std::nullopt;
}

bool IsWholeNumber(const QJsonValue& value)
{
    // toInt() gives 0 for a number that is fractional or does not fit an int, so comparing back
    // exposes it: 2.5 becomes 0 and is refused, while 8 stays 8. Strings must be ruled out first,
    // because both conversions give 0 for them and would agree.
    return value.isDouble() && value.toDouble() == double(value.toInt());
}

// n whole numbers, none negative.
std::optional<std::vector<int>> Numbers(const QJsonValue& value, qsizetype n)
{
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != n)
        return std::nullopt;
    std::vector<int> numbers;
    for (const QJsonValue& item : array) {
        if (!IsWholeNumber(item) || item.toInt() < 0)
            return std::nullopt;
        numbers.push_back(item.toInt());
    }
    return numbers;
}

class Parser {
public:
    explicit Parser(QString* error) : m_error(error) {}

    std::optional<DialogTemplate> Dialog(const QJsonObject& root)
    {
        DialogTemplate dialog;
        if (!root.value(QLatin1String("caption")).isString())
            return Fail(QStringLiteral("the caption is missing"));
        dialog.caption = root.value(QLatin1String("caption")).toString();
        const auto size = Numbers(root.value(QLatin1String("size")), 2);
        if (!size)
            return Fail(QStringLiteral("the size is not two whole numbers"));
        dialog.size = QSize((*size)[0], (*size)[1]);
        const QJsonObject font = root.value(QLatin1String("font")).toObject();
        const QJsonValue pointSize = font.value(QLatin1String("pointSize"));
        if (!font.value(QLatin1String("family")).isString() || !IsWholeNumber(pointSize) || pointSize.toInt() <= 0)
            return Fail(QStringLiteral("the font needs a family and a point size"));
        dialog.fontFamily = font.value(QLatin1String("family")).toString();
        dialog.pointSize = pointSize.toInt();
        if (!root.value(QLatin1String("controls")).isArray())
            return Fail(QStringLiteral("the controls are missing"));
        QSet<int> ids;
        const QJsonArray controls = root.value(QLatin1String("controls")).toArray();
        for (qsizetype i = 0; i < controls.size(); ++i) {
            // An entry that is not an object becomes an empty one here and then fails in Control
            // for want of a known kind.
            auto control = Control(controls[i].toObject(), int(i));
            // Control has already stored the reason, with the position of the entry in it.
            if (!control)
                return std::nullopt;
            // Controls with the static id may repeat; any other id must be unique, because
            // DialogLayout finds its widgets by id.
            if (control->id != kDialogStaticId) {
                if (ids.contains(control->id))
                    return Fail(QStringLiteral("control id %1 appears twice").arg(control->id));
                ids.insert(control->id);
            }
            dialog.controls.push_back(*control);
        }
        return dialog;
    }

private:
    std::optional<DialogControlTemplate> Control(const QJsonObject& object, int index)
    {
        DialogControlTemplate control;
        const QString where = QStringLiteral("control %1: ").arg(index);
        const QJsonValue id = object.value(QLatin1String("id"));
        // A missing id leaves the static one in place, but an id that is present and malformed is
        // an error.
        if (!id.isUndefined()) {
            if (!IsWholeNumber(id))
                return Fail(where + QStringLiteral("the id is not a whole number"));
            control.id = id.toInt();
        }
        const auto kind = Lookup(kKinds, object.value(QLatin1String("kind")).toString());
        if (!kind)
            return Fail(where + QStringLiteral("unknown kind \"%1\"").arg(object.value(QLatin1String("kind")).toString()));
        control.kind = DialogControlKind(*kind);
        control.text = object.value(QLatin1String("text")).toString();
        // Without a flags array the loop has nothing to visit and the flags stay 0.
        for (const QJsonValue& flag : object.value(QLatin1String("flags")).toArray()) {
            const auto value = Lookup(kFlags, flag.toString());
            if (!value)
                return Fail(where + QStringLiteral("unknown flag \"%1\"").arg(flag.toString()));
            control.flags |= *value;
        }
        const auto rect = Numbers(object.value(QLatin1String("rect")), 4);
        if (!rect)
            return Fail(where + QStringLiteral("the rect is not four whole numbers"));
        control.rect = QRect((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
        return control;
    }

    // Returning nullopt_t rather than an optional lets both Dialog and Control, whose result types
    // differ, leave with "return Fail(...)".
    std::nullopt_t Fail(const QString& reason)
    {
        if (m_error)
            *m_error = reason;
        return std::nullopt;
    }

    QString* m_error;
};

}  // namespace

std::optional<DialogTemplate> DialogTemplate::Parse(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                  : QStringLiteral("the layout is not an object");
        return std::nullopt;
    }
    return Parser(error).Dialog(document.object());
}
