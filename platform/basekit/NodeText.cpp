// The text form of node trees: the writer (CNode::WriteToString/WriteToFile)
// and the strict reader (TreeItems). Both run with explicit stacks so that
// the depth of a tree never meets the depth of the call stack.
#include "platform/basekit/Node.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <string_view>
#include <unordered_map>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr QLatin1StringView HeaderStart("%NODETREE 1 ");
constexpr int IndentWidth = 2;

bool isControl(char16_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

// A separator has to stand raw in the text and must not start an escape.
bool isUsableSeparator(char16_t c) { return !isControl(c) && c != u'\\' && !QChar::isSurrogate(c); }

// The writer's output: a buffer filled through a raw pointer, grown when a
// piece would not fit, cut to the written length at the end.
class TextSink {
public:
    TextSink(QString& out, qsizetype sizeHint) : m_out(out)
    {
        m_out.resize(std::max<qsizetype>(sizeHint, 64));
        m_begin = reinterpret_cast<char16_t*>(m_out.data());
        m_pos = m_begin;
        m_end = m_begin + m_out.size();
    }
    void ensure(qsizetype n)
    {
        if (m_end - m_pos >= n) return;
        const qsizetype used = m_pos - m_begin;
        m_out.resize(std::max(used + n, 2 * m_out.size()));
        m_begin = reinterpret_cast<char16_t*>(m_out.data());
        m_pos = m_begin + used;
        m_end = m_begin + m_out.size();
    }
    // The put functions expect room made by ensure().
    void put(char16_t c) { *m_pos++ = c; }
    void put(const char16_t* p, qsizetype n)
    {
        std::memcpy(m_pos, p, static_cast<size_t>(n) * sizeof(char16_t));
        m_pos += n;
    }
    void putLatin1(const char* p, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i) *m_pos++ = static_cast<unsigned char>(p[i]);
    }
    qsizetype size() const { return m_pos - m_begin; }
    void finish() { m_out.resize(size()); }

private:
    QString& m_out;
    char16_t* m_begin = nullptr;
    char16_t* m_pos = nullptr;
    char16_t* m_end = nullptr;
};

void appendHexEscape(TextSink& out, char16_t c)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out.ensure(7);
    out.put(u'\\');
    if (c < 0x100) {
        out.put(u'x');
    } else {
        out.put(u'u');
        out.put(static_cast<char16_t>(digits[(c >> 12) & 0xF]));
        out.put(static_cast<char16_t>(digits[(c >> 8) & 0xF]));
    }
    out.put(static_cast<char16_t>(digits[(c >> 4) & 0xF]));
    out.put(static_cast<char16_t>(digits[c & 0xF]));
    out.put(u';');
}

// Appends `text` escaped; in names the separator and a leading space too.
void appendEscaped(TextSink& out, const QString& text, bool isName, char16_t separator)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    out.ensure(n);
    qsizetype run = 0; // start of the pending unescaped run
    auto flush = [&](qsizetype upTo) {
        if (upTo > run) out.put(p + run, upTo - run);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 0x20 && c < 0x7F && c != u'\\' && !(isName && (c == separator || (c == u' ' && i == 0))))
            continue; // the common case: plain ASCII
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            ++i; // a whole pair stays as it is
            continue;
        }
        const bool plain = !isControl(c) && c != u'\\' && !QChar::isSurrogate(c) &&
                           !(isName && (c == separator || (c == u' ' && i == 0)));
        if (plain) continue;
        flush(i);
        run = i + 1;
        // Room for the rest of the text besides the escape.
        out.ensure(n - run + 7);
        switch (c) {
        case u'\\': out.putLatin1("\\\\", 2); break;
        case u'\n': out.putLatin1("\\n", 2); break;
        case u'\r': out.putLatin1("\\r", 2); break;
        case u'\t': out.putLatin1("\\t", 2); break;
        case u' ': out.putLatin1("\\s", 2); break;
        default: appendHexEscape(out, c); break;
        }
    }
    flush(n);
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

// Names and many values repeat all through a tree ("Section", "Length",
// "1", ...): a read keeps one shared string per distinct short text instead
// of one each.
class NameCache {
public:
    QString get(const QChar* p, qsizetype length)
    {
        if (length > MaxLength) return QString(p, length);
        const std::u16string_view key(reinterpret_cast<const char16_t*>(p), static_cast<size_t>(length));
        if (const auto it = m_names.find(key); it != m_names.end()) return it->second;
        QString name(p, length);
        // The key views the cached string itself, which never moves.
        if (m_names.size() < MaxNames)
            m_names.emplace(std::u16string_view(reinterpret_cast<const char16_t*>(name.constData()),
                                                static_cast<size_t>(length)),
                            name);
        return name;
    }

private:
    static constexpr qsizetype MaxLength = 64;
    static constexpr size_t MaxNames = 4096;
    std::unordered_map<std::u16string_view, QString> m_names;
};

// Reads an escaped text from p[from] up to `to` or, with a separator, up to
// its first raw occurrence (`end` then points at it). False on a bad escape,
// a raw control character or half of a surrogate pair.
bool readEscaped(const QChar* p, qsizetype from, qsizetype to, const char16_t* stopAt, QString& out, qsizetype& end,
                 NameCache* shared = nullptr)
{
    out.clear();
    qsizetype run = from;
    bool escaped = false;
    auto flush = [&](qsizetype upTo) {
        if (upTo > run) out.append(p + run, upTo - run);
    };
    qsizetype i = from;
    for (; i < to; ++i) {
        const char16_t c = p[i].unicode();
        if (stopAt && c == *stopAt) break;
        if (c >= 0x20 && c < 0x7F && c != u'\\') continue;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= to || !QChar::isLowSurrogate(p[i + 1].unicode())) return false;
            ++i;
            continue;
        }
        if (isControl(c) || QChar::isLowSurrogate(c)) return false;
        if (c != u'\\') continue;

        if (!escaped) {
            out.reserve(to - from);
            escaped = true;
        }
        flush(i);
        if (i + 1 >= to) return false;
        const char16_t kind = p[i + 1].unicode();
        qsizetype length = 2;
        switch (kind) {
        case u'\\': out += QLatin1Char('\\'); break;
        case u'n': out += QLatin1Char('\n'); break;
        case u'r': out += QLatin1Char('\r'); break;
        case u't': out += QLatin1Char('\t'); break;
        case u's': out += QLatin1Char(' '); break;
        case u'x':
        case u'u': {
            const int digits = kind == u'x' ? 2 : 4;
            if (i + 2 + digits >= to || p[i + 2 + digits] != QLatin1Char(';')) return false;
            char16_t value = 0;
            for (int d = 0; d < digits; ++d) {
                const int h = hexValue(p[i + 2 + d].unicode());
                if (h < 0) return false;
                value = static_cast<char16_t>((value << 4) | h);
            }
            out += QChar(value);
            length = 3 + digits;
            break;
        }
        default: return false;
        }
        i += length - 1;
        run = i + 1;
    }
    end = i;
    if (escaped)
        flush(i);
    else if (shared)
        out = shared->get(p + from, i - from);
    else
        out = QString(p + from, i - from);
    return true;
}

// Length of the text without escapes (a lower bound of the real length), so
// that the writer allocates once instead of growing a large buffer again and
// again. Counting stops past MaxTextLength + 1.
qsizetype textSizeHint(const CNode& root, bool compact, int level)
{
    qsizetype size = HeaderStart.size() + 2;
    std::vector<std::pair<const CNode*, qsizetype>> pending{{&root, level}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        const qsizetype indent = compact ? 0 : IndentWidth * depth;
        size += 2 * (indent + 2) + node->GetName().GetLength(); // "+name" and "-"
        for (int i = 0; i < node->GetLeafCount(); ++i) {
            const CLeaf* leaf = node->GetLeaf(i);
            size += (compact ? 0 : indent + IndentWidth) + 3 + leaf->GetName().GetLength() +
                    leaf->GetValue().GetLength();
        }
        if (size > TreeItems::MaxTextLength + 1) return size;
        for (int i = 0; i < node->GetChildCount(); ++i) pending.emplace_back(node->GetChild(i), depth + 1);
    }
    return size;
}

} // namespace

// --- writing ----------------------------------------------------------------------

BOOL CNode::WriteToString(CString& text, bool append, bool compact, bool terminate, int level,
                          char16_t separator) const
{
    if (!isUsableSeparator(separator) || level < 0 || level > TreeItems::MaxDepth) return FALSE;

    const std::u16string spaces(static_cast<size_t>(IndentWidth * (TreeItems::MaxDepth + level + 1)), u' ');
    // Even unterminated, a text longer than the reader takes is refused.
    const qsizetype sizeHint = textSizeHint(*this, compact, level);
    if (sizeHint - 1 > TreeItems::MaxTextLength) return FALSE;
    QString out;
    TextSink sink(out, sizeHint);
    auto writeLine = [&](int depth, char16_t kind) {
        const qsizetype indent = compact ? 0 : IndentWidth * (level + depth);
        sink.ensure(indent + 1);
        sink.put(spaces.data(), indent);
        sink.put(kind);
    };
    auto writeOpen = [&](const CNode& node, int depth) {
        writeLine(depth, u'+');
        appendEscaped(sink, node.m_name.ToQString(), true, separator);
        sink.ensure(1);
        sink.put(u'\n');
        for (const auto& leaf : node.m_leaves) {
            writeLine(depth + 1, u'.');
            appendEscaped(sink, leaf->GetName().ToQString(), true, separator);
            sink.ensure(1);
            sink.put(separator);
            appendEscaped(sink, leaf->GetValue().ToQString(), false, separator);
            sink.ensure(1);
            sink.put(u'\n');
        }
    };

    sink.ensure(HeaderStart.size() + 2);
    sink.putLatin1(HeaderStart.data(), HeaderStart.size());
    sink.put(separator);
    sink.put(u'\n');
    writeOpen(*this, 0);
    std::vector<std::pair<const CNode*, size_t>> open{{this, 0}};
    while (!open.empty()) {
        if (sink.size() > TreeItems::MaxTextLength) return FALSE;
        auto& [node, next] = open.back();
        if (next < node->m_children.size()) {
            const CNode* child = node->m_children[next++].get();
            if (open.size() >= static_cast<size_t>(TreeItems::MaxDepth)) return FALSE;
            writeOpen(*child, static_cast<int>(open.size()));
            open.emplace_back(child, 0);
        } else {
            writeLine(static_cast<int>(open.size()) - 1, u'-');
            sink.ensure(1);
            sink.put(u'\n');
            open.pop_back();
        }
    }
    sink.finish();
    if (!terminate) out.chop(1);
    if (out.size() > TreeItems::MaxTextLength) return FALSE;

    if (append) {
        QString joined = text.ToQString();
        joined += out;
        text = CString(std::move(joined));
    } else {
        text = CString(std::move(out));
    }
    return TRUE;
}

BOOL CNode::WriteToFile(const CString& path, bool append, bool compact, bool terminate, int level,
                        char16_t separator) const
{
    CString text;
    if (!WriteToString(text, false, compact, terminate, level, separator)) return FALSE;
    const QString filePath = path.ToQString();
    if (filePath.isEmpty()) return FALSE;

    QByteArray present;
    if (append && QFileInfo::exists(filePath)) {
        QFile old(filePath);
        if (!old.open(QIODevice::ReadOnly)) return FALSE;
        present = old.readAll();
        if (old.error() != QFileDevice::NoError) return FALSE;
    }
    const QByteArray bytes = text.ToQString().toUtf8();
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) return FALSE;
    if (!present.isEmpty() && file.write(present) != present.size()) {
        file.cancelWriting();
        return FALSE;
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return FALSE;
    }
    return file.commit() ? TRUE : FALSE;
}

// --- reading ------------------------------------------------------------------------

namespace {

// The parse proper; `root` is empty on entry.
bool parseTree(const QString& input, CNode& root, CNode* (*addChild)(CNode&, QString&&))
{
    const qsizetype n = input.size();
    if (n > TreeItems::MaxTextLength || !input.startsWith(HeaderStart)) return false;
    const QChar* p = input.constData();
    qsizetype pos = HeaderStart.size();
    if (pos + 1 >= n || p[pos + 1] != QLatin1Char('\n')) return false;
    const char16_t separator = p[pos].unicode();
    if (!isUsableSeparator(separator)) return false;
    pos += 2;

    std::vector<CNode*> open;
    bool done = false;
    QString name;
    QString value;
    NameCache names;
    NameCache values;
    while (pos < n) {
        if (done) return false; // text after the root closes
        qsizetype lineEnd = input.indexOf(QLatin1Char('\n'), pos);
        if (lineEnd < 0) lineEnd = n;
        qsizetype i = pos;
        while (i < lineEnd && p[i] == QLatin1Char(' ')) ++i;
        if (i == lineEnd) return false;
        const char16_t kind = p[i++].unicode();
        qsizetype end = 0;
        switch (kind) {
        case u'+':
            if (!readEscaped(p, i, lineEnd, nullptr, name, end, &names)) return false;
            if (open.empty()) {
                root.SetName(CString(std::move(name)));
                open.push_back(&root);
            } else {
                if (open.size() >= static_cast<size_t>(TreeItems::MaxDepth)) return false;
                open.push_back(addChild(*open.back(), std::move(name)));
            }
            name = QString();
            break;
        case u'.':
            if (open.empty()) return false;
            if (!readEscaped(p, i, lineEnd, &separator, name, end, &names) || end >= lineEnd) return false;
            if (!readEscaped(p, end + 1, lineEnd, nullptr, value, end, &values)) return false;
            open.back()->AddLeaf(CString(std::move(name)), CString(std::move(value)));
            name = QString();
            value = QString();
            break;
        case u'-':
            if (i != lineEnd || open.empty()) return false;
            open.pop_back();
            done = open.empty();
            break;
        default:
            return false;
        }
        pos = lineEnd + 1;
    }
    return done;
}

} // namespace

BOOL TreeItems::ReadFromString(const CString& text, CNode& root)
{
    // Held apart first: `text` may live inside `root`.
    const QString input = text.ToQString();
    root.Clear();
    root.SetName(CString());
    auto addChild = [](CNode& parent, QString&& name) -> CNode* {
        return parent.adoptChild(std::unique_ptr<CNode>(parent.CreateNode(CString(std::move(name)))),
                                 parent.m_children.size());
    };
    if (parseTree(input, root, addChild)) return TRUE;
    root.Clear();
    root.SetName(CString());
    return FALSE;
}

BOOL TreeItems::ReadFromFile(const CString& path, CNode& root)
{
    root.Clear();
    root.SetName(CString());
    QFile file(path.ToQString());
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxTextLength) return FALSE;
    const QByteArray bytes = file.read(MaxTextLength + 1);
    if (bytes.size() > MaxTextLength || file.error() != QFileDevice::NoError) return FALSE;
    // Strict UTF-8: a broken or cut sequence refuses the file.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return FALSE;
    return ReadFromString(CString(std::move(text)), root);
}
