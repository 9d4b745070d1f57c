/*
 * Splits the resource string once and hands out its parts by index, so the order of DocStringIndex
 * must match the order of the parts in the string.
 */
#include "DocTemplate.h"

CDocTemplate::CDocTemplate(const QString& resourceString) : m_parts(resourceString.split(QLatin1Char('\n'))) {}

QString CDocTemplate::GetDocString(DocStringIndex index) const
{
    return index < m_parts.size() ? m_parts[index] : QString();
}

QString CDocTemplate::SaveFilter() const
{
    return GetDocString(filterName);
}

QString CDocTemplate::DefaultSuffix() const
{
    QString extension = GetDocString(filterExt);
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    return extension;
}
