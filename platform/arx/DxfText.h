#pragma once
// Text values in DXF files: UTF-8 (2007 format and later) or the ANSI code
// page with \U+XXXX escapes (older files); control characters are written
// as a caret and a letter (^J for a line break) and the caret itself as
// "^ ", so that any text fits on its line and reads back unchanged.

#include <string>
#include <string_view>

void dxfEncodeText(std::u16string_view text, std::string& out);
// utf8: the file is of the 2007 format or later.
std::u16string dxfDecodeText(std::string_view raw, bool utf8);
