/*
 * Turns resource strings into what Qt's boxes and file dialogs take: ids become finished texts,
 * and '|'-separated filter tables become Qt filter lists.
 */
#include "MessageText.h"

#include <QStringList>

#include "document/MessageRequest.h"

namespace {

constexpr int kApplicationTitle = 57344;

}  // namespace

PromptMessage ComposeMessage(const ResourceModule& resources, const MessageRequest& request)
{
    PromptMessage message;
    message.text = QString::fromStdString(
        ComposeMessageText(request, [&resources](int id) { return resources.LoadString(id).toStdString(); }));
    message.caption = resources.LoadString(request.captionId != 0 ? request.captionId : kApplicationTitle);
    message.icon = request.icon;
    message.buttons = request.buttons;
    return message;
}

QString QtFileFilter(const QString& tableFilter)
{
    const QStringList parts = tableFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read as name and pattern pairs. "Created Stitch|*.stx||" splits into four parts:
    // the pair at 0 is used, and the empty name at 2 ends the loop. A last name without a pattern
    // is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "Bitmap(*.bmp)" names its patterns already, the way Qt reads them.
        const QString listed = QStringLiteral("(%1)").arg(patterns);
        filters << (parts[i].endsWith(listed) ? parts[i] : QStringLiteral("%1 %2").arg(parts[i], listed));
    }
    return filters.join(QStringLiteral(";;"));
}
