/*
 * Sorts the dynamic loader's error text into a kind with the names involved, and words a user
 * message from it. Text that fits neither pattern leaves the kind at Other with empty names, and
 * Message then returns an empty string.
 */
#include "app/LoadFailure.h"

#include <QFileInfo>
#include <QRegularExpression>

LoadFailure LoadFailure::FromLoaderText(const CString& text)
{
    const QString& t = text.ToQString();
    // "<library>: cannot open shared object file: ..." of the partner that is missing.
    static const QRegularExpression missingLibrary(QStringLiteral("([^\\s:()]+): cannot open shared object file"));
    // "<library>: undefined symbol: <function>" of the library that needs it.
    static const QRegularExpression missingFunction(QStringLiteral("([^\\s:()]+): undefined symbol: ([^\\s()]+)"));
    LoadFailure failure;
    // The missing file is looked for first, so it decides the kind if a text should contain both
    // phrases.
    if (const auto m = missingLibrary.match(t); m.hasMatch()) {
        failure.kind = Kind::MissingLibrary;
        failure.library = CString(QFileInfo(m.captured(1)).fileName());
    } else if (const auto f = missingFunction.match(t); f.hasMatch()) {
        // From "/opt/app/libfoo.so: undefined symbol: bar" come library "libfoo.so" and function
        // "bar"; the folder is dropped.
        failure.kind = Kind::MissingFunction;
        failure.library = CString(QFileInfo(f.captured(1)).fileName());
        failure.function = CString(f.captured(2));
    }
    return failure;
}

CString LoadFailure::Message(const CString& programPath) const
{
    switch (kind) {
    case Kind::MissingLibrary:
        return CString::Formatted("Error in %s!\nRequired program part %s cannot be found.", programPath, library);
    case Kind::MissingFunction:
        return CString::Formatted("Error in %s!\nRequired program part %s is not compatible with the current program "
                                  "version.\nMissing function: %s",
                                  programPath, library, function);
    case Kind::Other: break;
    }
    return CString();
}
