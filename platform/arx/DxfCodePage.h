#pragma once
// The code page that texts of files before the 2007 format are written in,
// as their header names it ($DWGCODEPAGE: "ANSI_1252", "ANSI_1251", ...).
// ANSI_1252 is decoded by our own table; the others by Qt's decoders.

#include <memory>
#include <string>
#include <string_view>

class QStringDecoder;

class DxfCodePage {
public:
    // An empty or unknown name gives ANSI_1252 (known() is false for an
    // unknown one).
    explicit DxfCodePage(std::string_view dwgCodePage = {});
    ~DxfCodePage();
    DxfCodePage(const DxfCodePage&) = delete;
    DxfCodePage& operator=(const DxfCodePage&) = delete;

    bool known() const { return m_known; }
    std::u16string decode(std::string_view bytes) const;

private:
    std::unique_ptr<QStringDecoder> m_decoder; // null for ANSI_1252
    bool m_known = true;
};
