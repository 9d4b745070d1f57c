#pragma once

#include <QString>
#include <QStringList>

// The document template's strings (string 128): the window title, the
// document name, the name of a new pattern, the file filter and extension and
// the shell's file type, separated by line breaks.
class CDocTemplate {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    explicit CDocTemplate(const QString& resourceString);

    // The part, or an empty text when the string has fewer parts.
    QString GetDocString(DocStringIndex index) const;
    // "Created Stitch (*.stx)" with ".stx": the filter of the save dialog.
    QString SaveFilter() const;
    // The extension without its dot ("stx").
    QString DefaultSuffix() const;

private:
    QStringList m_parts;
};
