#pragma once
// Text values in DXF files: UTF-8 (2007 format and later) or the ANSI code
// page of the file (older files), with \U+XXXX escapes in either; control
// characters are written as a caret and a letter (^J for a line break), the
// caret itself as "^ " and a backslash that would start such an escape as
// \U+005C, so that any text fits on its line and reads back unchanged.

#include <string>
#include <string_view>

void dxfEncodeText(std::u16string_view text, std::string& out);
class DxfCodePage;

// ansi: the code page of a file before the 2007 format; null for UTF-8.
std::u16string dxfDecodeText(std::string_view raw, const DxfCodePage* ansi);
