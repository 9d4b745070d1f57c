#pragma once

#include <QString>

#include "ResourceModule.h"
#include "UserPrompter.h"

// The texts of a message box named by string ids, from the active resource
// module: the text with "%s" replaced by the argument (or the argument appended
// when the text has none), then the extra text; the caption string, or the
// application title (string 57344) for caption id 0.
PromptMessage ComposeMessage(const ResourceModule& resources, const MessageRequest& request);

// A file-dialog filter in the string-table form ("Created Stitch|*.stx||",
// patterns separated by ';') as a Qt filter ("Created Stitch (*.stx)"); a
// name that ends with its patterns ("Bitmap(*.bmp)") is kept as it is.
QString QtFileFilter(const QString& tableFilter);
