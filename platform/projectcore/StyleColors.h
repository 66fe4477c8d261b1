#pragma once
// The colours of a visual style file ("*Style.xml", a tag document): the
// "COLORS" tag holds one tag per group and in it one tag per colour, its
// content "red,green,blue" (0 to 255 each):
//   <COLORS><Registerkarten><Band>221,231,243</Band></Registerkarten></COLORS>
// The rest of the file is the style's own and kept as it stands.

#include "platform/mfc/CString.h"
#include "platform/mfc/Types.h"

#include <QString>

#include <vector>

namespace StyleColors {

constexpr qint64 MaxStyleFileSize = 1024 * 1024;

struct Color {
    CString group;
    CString name; // tag names: letters and digits
    COLORREF rgb = 0;
};

// "red,green,blue", each 0 to 255 (blanks allowed); false for anything else.
bool ParseRgb(const QString& text, COLORREF& rgb);
QString FormatRgb(COLORREF rgb);

// The colours of `colors` that the file names take the file's values; the
// others and malformed values stay. False when the file cannot be read, is
// larger than the bound or has no "COLORS" tag.
bool Read(const CString& path, std::vector<Color>& colors);
// Writes `colors` as the file's "COLORS" tag (in place of the old one, else
// before "</STYLE>"), through a temporary file; false with a German error,
// the old file intact.
bool Write(const CString& path, const std::vector<Color>& colors, CString& error);

} // namespace StyleColors
