/*
 * Formats DXF groups as text, a code line followed by a value line, and appends them to one string
 * in memory. The filer turns a typed value into characters and passes them with their length to
 * the writer's put, which joins code, value and line end. Code lines for 0 to 1099 are copied from
 * a table built once. The output string is mutable because dxflib declares its writer methods
 * const. writeText and writeBinary share one scratch string, so its content lasts only until the
 * next call of either.
 */
#include "platform/arx/DxfFileOutFiler.h"

#include <cstring>

#include "platform/arx/AcDbStub.h"
#include "platform/arx/ArxRecords.h"

#include "platform/arx/AcDbStub.h"
#include "platform/arx/DxfNumbers.h"
#include "platform/arx/DxfText.h"

DxfBufferWriter::DxfBufferWriter() : DL_Writer(DL_Codes::AC1015) {}

namespace {

// The code lines of all group codes, right-aligned in three columns.
struct CodeLines {
    // Holds at most four digits and the line end, without a terminating zero; the length array
    // tells how many characters count.
    char text[1100][8];
    unsigned char length[1100];
    CodeLines()
    {
        for (int gc = 0; gc < 1100; ++gc) {
            char buf[16];
            int n = dxfFormatInteger(gc, buf);
            int pos = 0;
            // Code 5 gets two blanks, its digit and the line end, length 4; code 1071 gets no
            // blank and has length 5.
            for (int k = n; k < 3; ++k) text[gc][pos++] = ' ';
            for (int k = 0; k < n; ++k) text[gc][pos++] = buf[k];
            text[gc][pos++] = '\n';
            length[gc] = static_cast<unsigned char>(pos);
        }
    }
};

const CodeLines& codeLines()
{
    // Built on the first call; the language guards this initialization against concurrent first
    // calls.
    static const CodeLines lines;
    return lines;
}

} // namespace

void DxfBufferWriter::code(int gc) const
{
    if (gc >= 0 && gc < 1100) {
        const CodeLines& c = codeLines();
        m_out.append(c.text[gc], c.length[gc]);
        return;
    }
    char buf[16];
    const int n = dxfFormatInteger(gc, buf);
    // The test keeps the unsigned count from wrapping for codes of more than three characters.
    if (n < 3) m_out.append(static_cast<std::size_t>(3 - n), ' ');
    m_out.append(buf, static_cast<std::size_t>(n));
    m_out.push_back('\n');
}

void DxfBufferWriter::put(int gc, const char* value, std::size_t length) const
{
    // Most groups are short: code, value and line end go in at once.
    char line[128];
    // The eight spare bytes cover the longest code line (five) and the closing line end, so values
    // of up to 119 characters take this path and longer ones are appended in pieces.
    if (gc >= 0 && gc < 1100 && length < sizeof line - 8) {
        const CodeLines& c = codeLines();
        const std::size_t n = c.length[gc];
        std::memcpy(line, c.text[gc], n);
        std::memcpy(line + n, value, length);
        line[n + length] = '\n';
        m_out.append(line, n + length + 1);
        return;
    }
    code(gc);
    m_out.append(value, length);
    m_out.push_back('\n');
}

void DxfBufferWriter::dxfReal(int gc, double value) const
{
    char buf[40];
    put(gc, buf, static_cast<std::size_t>(dxfFormatReal(value, buf)));
}

void DxfBufferWriter::dxfInt(int gc, int value) const
{
    char buf[40];
    put(gc, buf, static_cast<std::size_t>(dxfFormatInteger(value, buf)));
}

void DxfBufferWriter::dxfHex(int gc, int value) const
{
    char buf[17];
    // Going through 32 unsigned bits keeps a negative value at eight hex digits; widened directly,
    // -1 would fill all sixteen.
    const int n = AcDbHandle(static_cast<Adesk::UInt32>(value)).toChars(buf);
    put(gc, buf, static_cast<std::size_t>(n));
}

void DxfBufferWriter::dxfString(int gc, const char* value) const
{
    code(gc);
    // A null text still produces its value line, since a lone code line would shift every later
    // pair.
    m_out.append(value ? value : "");
    m_out.push_back('\n');
}

void DxfBufferWriter::dxfString(int gc, const std::string& value) const { put(gc, value.data(), value.size()); }

void DxfFileOutFiler::writeText(int code, std::u16string_view text)
{
    m_scratch.clear();
    dxfEncodeText(text, m_scratch);
    m_w.put(code, m_scratch.data(), m_scratch.size());
}

void DxfFileOutFiler::writeRecordName(int code, AcDbObjectId record, std::u16string_view fallback)
{
    const AcDbStub* stub = record.stub();
    if (!stub || !stub->object) {
        writeText(code, fallback);
        return;
    }
    auto found = m_recordNames.find(stub);
    // The name is encoded on the first request for this stub and reused afterwards, whatever
    // fallback a later call passes.
    if (found == m_recordNames.end()) {
        std::string encoded;
        dxfEncodeText(arxRecordName(record, fallback), encoded);
        found = m_recordNames.emplace(stub, std::move(encoded)).first;
    }
    m_w.put(code, found->second.data(), found->second.size());
}

void DxfFileOutFiler::writeAscii(int code, std::string_view text) { m_w.put(code, text.data(), text.size()); }

void DxfFileOutFiler::writeReal(int code, double value) { m_w.dxfReal(code, value); }

void DxfFileOutFiler::writeCoords(int code, double x, double y, double z, bool withZ)
{
    m_w.dxfReal(code, x);
    m_w.dxfReal(code + 10, y);
    if (withZ) m_w.dxfReal(code + 20, z);
}

void DxfFileOutFiler::writeInteger(int code, Adesk::Int64 value)
{
    char buf[40];
    m_w.put(code, buf, static_cast<std::size_t>(dxfFormatInteger(value, buf)));
}

void DxfFileOutFiler::writeReference(int code, AcDbObjectId id)
{
    // A reference to an object that is not written (erased, owned by an
    // erased object, or of another database) would dangle in the file: it is
    // written as none.
    AcDbStub* s = id.stub();
    const bool written = s && s->object && s->database == m_db && !id.isEffectivelyErased();
    writeHandleValue(code, written ? s->handle : 0);
}

void DxfFileOutFiler::writeHandleValue(int code, Adesk::UInt64 handle)
{
    char buf[17];
    const int n = AcDbHandle(handle).toChars(buf);
    m_w.put(code, buf, static_cast<std::size_t>(n));
}

void DxfFileOutFiler::writeBinary(int code, const unsigned char* data, std::size_t size)
{
    // Sets the scratch string to exactly two characters per byte, so no clearing is needed first.
    dxfFormatHex(data, size, m_scratch);
    m_w.put(code, m_scratch.data(), m_scratch.size());
}
