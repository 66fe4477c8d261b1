#pragma once
// The user's own standards (catalogue and label files below the user
// standards folder) and the shipped files they replace: the user standards
// manager lists the user's files and puts a shipped one back in place of
// the user's.

#include "platform/mfc/CString.h"

#include <QStringList>

namespace UserStandards {

// The user's files, relative to the user standards folder, sorted.
QStringList List(const CString& userFolder);
// Whether the program ships a file of that relative name.
bool HasShipped(const CString& shippedFolder, const QString& relative);
// The user's files (as List) that the program ships too, with another content.
QStringList ListChanged(const CString& userFolder, const CString& shippedFolder);
// The shipped file written over the user's (safe writer); false with a German `error`.
bool RestoreShipped(const CString& shippedFolder, const CString& userFolder, const QString& relative, CString& error);

} // namespace UserStandards
