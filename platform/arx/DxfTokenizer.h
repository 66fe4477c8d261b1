#pragma once
// Splits DXF text into its group pairs (a code line and a value line),
// strictly: a code that is not an integer in the range of group codes, a
// value line missing at the end, a NUL byte or a binary file make the text
// unreadable, with the line where it went wrong. Lines end in "\n" or
// "\r\n"; values keep their spaces.

#include <string>
#include <string_view>
#include <vector>

struct DxfPair {
    int code;
    std::string_view value;
};

struct DxfTokenizeResult {
    bool ok = false;
    std::string error;
};

DxfTokenizeResult dxfTokenize(std::string_view text, std::vector<DxfPair>& pairs);
