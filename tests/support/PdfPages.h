#pragma once

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>

// What a PDF file written by Qt holds, read back without a PDF library.
inline QByteArray PdfBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Pages, counted by their page objects; -1 when the file cannot be read.
inline int PdfPageCount(const QString& path)
{
    if (!QFile::exists(path))
        return -1;
    QRegularExpressionMatchIterator pages = QRegularExpression("/Type\\s*/Page[^s]").globalMatch(PdfBytes(path));
    int count = 0;
    for (; pages.hasNext(); pages.next())
        ++count;
    return count;
}
