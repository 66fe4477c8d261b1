/*
 * Translates a variable's value to and from the groups of an xrecord: group 90 with the type,
 * group 70 with the mark, then the payload. Texts are escaped and set between '|' so that control
 * characters survive; long ones are cut into pieces that decoding joins before it undoes the
 * escapes. Two further functions serve containers: containerItemsOf turns a written chain into
 * storable items, and containerReadChain turns the items back into a chain typed for reading.
 */
#include "platform/cadkit/TorvekVarRecord.h"

#include "platform/cadkit/RESBUFCLASS.h"

namespace {

// Counts UTF-16 units of the escaped text without the two bars, so a stored piece has at most 252.
constexpr int kPieceLength = 250;

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// The pieces of an escaped text; a piece never ends between the two halves
// of a surrogate pair.
std::vector<CString> piecesOf(const CString& escaped)
{
    std::vector<CString> pieces;
    int pos = 0;
    const int n = escaped.GetLength();
    // The loop body runs once even for an empty text, which is therefore stored as "||". A text of
    // 600 units gives pieces of 250, 250 and 100.
    do {
        int len = std::min(kPieceLength, n - pos);
        // The test for len > 1 keeps pos moving; a piece shortened here has 249 units and the pair
        // opens the next one.
        if (len > 1 && pos + len < n && QChar::isHighSurrogate(escaped[pos + len - 1])) --len;
        pieces.push_back(escaped.Mid(pos, len));
        pos += len;
    } while (pos < n);
    return pieces;
}

} // namespace

CString escapeVarText(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        switch (c) {
        case u'\\': out += "\\\\"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        default:
            // Two digits are written even for small codes, because unescapeVarText reads exactly
            // two: code 7 becomes \x07.
            if (c < 0x20 || c == 0x7F)
                out.AppendFormat("\\x%02X", static_cast<int>(c));
            else
                out += c;
        }
    }
    return out;
}

CString unescapeVarText(const CString& piece)
{
    if (piece.GetLength() < 2 || piece[0] != u'|' || piece[piece.GetLength() - 1] != u'|') return piece;
    const CString body = piece.Mid(1, piece.GetLength() - 2);
    CString out;
    for (int i = 0; i < body.GetLength(); ++i) {
        const char16_t c = body[i];
        // A lone backslash at the very end has nothing to escape and is kept as a character.
        if (c != u'\\' || i + 1 >= body.GetLength()) {
            out += c;
            continue;
        }
        const char16_t e = body[++i];
        if (e == u'n')
            out += u'\n';
        else if (e == u'r')
            out += u'\r';
        else if (e == u't')
            out += u'\t';
        else if (e == u'x' && i + 2 < body.GetLength() && hexDigit(body[i + 1]) >= 0 && hexDigit(body[i + 2]) >= 0) {
            // For \x1F this gives 1 * 16 + 15 = 31; the step after it skips both digits.
            out += static_cast<char16_t>(hexDigit(body[i + 1]) * 16 + hexDigit(body[i + 2]));
            i += 2;
        } else {
            out += e; // "\\\\" and anything unknown: the character itself
        }
    }
    return out;
}

resbuf* encodeVarRecord(const TORVEKVARS::Value& value)
{
    RESBUFCLASS chain;
    chain.Add(90, static_cast<int>(value.type));
    chain.Add(70, value.mark);
    switch (value.type) {
    case TORVEKVARS::Value::kInt: chain.Add(90, value.i); break;
    case TORVEKVARS::Value::kReal: chain.Add(40, value.d); break;
    case TORVEKVARS::Value::kText:
        // Pieces of the escaped text, so that no piece cuts an escape in two
        // when read back: they are joined before unescaping.
        for (const CString& piece : piecesOf(escapeVarText(value.s))) chain.Add(300, "|" + piece + "|");
        break;
    case TORVEKVARS::Value::kContainer:
        for (const AcDbValueItem& item : value.items) {
            if (item.kind == AcDbValueKind::kText) {
                // A container's text stays one group whatever its length, so the container gets
                // back as many items as it wrote.
                chain.Add(item.code, "|" + escapeVarText(CString(item.text)) + "|");
            } else {
                resbuf* rb = item.toResbuf();
                chain.Add(rb);
                acutRelRb(rb);
            }
        }
        break;
    case TORVEKVARS::Value::kNone: break;
    }
    return chain.Detach();
}

bool decodeVarRecord(const std::vector<AcDbValueItem>& items, TORVEKVARS::Value& value)
{
    if (items.size() < 2 || items[0].code != 90 || items[1].code != 70) return false;
    const auto type = static_cast<int>(items[0].integer);
    // The type stays kNone until the payload has been accepted, so a failed decode leaves a value
    // without a type.
    value = TORVEKVARS::Value();
    value.mark = static_cast<int>(items[1].integer);
    switch (type) {
    case TORVEKVARS::Value::kInt:
        if (items.size() < 3 || items[2].kind != AcDbValueKind::kInt32) return false;
        value.i = static_cast<int>(items[2].integer);
        break;
    case TORVEKVARS::Value::kReal:
        if (items.size() < 3 || items[2].kind != AcDbValueKind::kReal) return false;
        value.d = items[2].real[0];
        break;
    case TORVEKVARS::Value::kText: {
        // Pieces are joined inside their '|' before the escapes are undone.
        CString joined;
        for (size_t k = 2; k < items.size(); ++k) {
            if (items[k].kind != AcDbValueKind::kText) return false;
            const CString piece(items[k].text);
            // A piece without bars holds plain text. It is escaped here so that the common
            // unescaping below restores it: C:\new becomes C:\\new and then C:\new again.
            if (piece.GetLength() >= 2 && piece[0] == u'|' && piece[piece.GetLength() - 1] == u'|')
                joined += piece.Mid(1, piece.GetLength() - 2);
            else
                joined += escapeVarText(piece);
        }
        value.s = unescapeVarText("|" + joined + "|");
        break;
    }
    case TORVEKVARS::Value::kContainer:
        for (size_t k = 2; k < items.size(); ++k) {
            AcDbValueItem item = items[k];
            if (item.kind == AcDbValueKind::kText) item.text = unescapeVarText(CString(item.text)).ToU16();
            value.items.push_back(item);
        }
        break;
    // A stored kNone also ends here, so a record written from an empty Value does not read back as
    // a variable.
    default: return false;
    }
    value.type = static_cast<TORVEKVARS::Value::Type>(type);
    return true;
}

bool containerItemsOf(const resbuf* chain, std::vector<AcDbValueItem>& items)
{
    items.clear();
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        AcDbValueItem item;
        // On failure items still holds the groups taken before the bad one, so the caller must
        // discard them.
        if (!item.fromResbuf(*rb)) return false;
        items.push_back(item);
    }
    return true;
}

resbuf* containerReadChain(const std::vector<AcDbValueItem>& items)
{
    RESBUFCLASS chain;
    for (const AcDbValueItem& item : items) {
        // The group code is replaced by the result type of the item's kind: a real goes out as
        // RTREAL whatever its code was. Kinds not listed keep their code.
        int type = item.code;
        switch (item.kind) {
        case AcDbValueKind::kPoint: type = RT3DPOINT; break;
        case AcDbValueKind::kText: type = RTSTR; break;
        case AcDbValueKind::kInt16:
        case AcDbValueKind::kBool: type = RTSHORT; break;
        case AcDbValueKind::kInt32: type = RTLONG; break;
        case AcDbValueKind::kInt64: type = RTINT64; break;
        case AcDbValueKind::kReal: type = RTREAL; break;
        default: break;
        }
        AcDbValueItem typed = item;
        typed.code = static_cast<short>(type);
        resbuf* rb = typed.toResbuf();
        chain.Add(rb);
        acutRelRb(rb);
    }
    return chain.Detach();
}
