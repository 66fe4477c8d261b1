// The writer of the node-tree text form (CNodeTextWriter, behind
// CNode::WriteToString/WriteToFile). It runs with an explicit stack so that
// the depth of a tree never meets the depth of the call stack.
#include "platform/basekit/Node.h"
#include "platform/basekit/NodeTextFormat.h"
#include "platform/basekit/NodeTextWriter.h"
#include "platform/basekit/SafeFileWriter.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using NodeTextFormat::escapeOf;
using NodeTextFormat::HeaderStart;
using NodeTextFormat::IndentWidth;
using NodeTextFormat::isUsableSeparator;

// The writer's output: a buffer filled through a raw pointer, grown when a
// piece would not fit, cut to the written length at the end.
class TextSink {
public:
    TextSink()
    {
        m_out.resize(64);
        m_begin = reinterpret_cast<char16_t*>(m_out.data());
        m_pos = m_begin;
        m_end = m_begin + m_out.size();
    }
    void ensure(qsizetype n)
    {
        if (m_end - m_pos < n) grow(n);
    }
    // Out of line: the writers call ensure() for nearly every piece, and
    // the buffer seldom grows.
    [[gnu::noinline]] void grow(qsizetype n)
    {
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
        // Most pieces are short (names, indentation): moved four units at a
        // time, the last move overlapping, they cost less than a call.
        if (n >= 4 && n <= 32) {
            for (qsizetype i = 0; i + 4 < n; i += 4) std::memcpy(m_pos + i, p + i, 4 * sizeof(char16_t));
            std::memcpy(m_pos + n - 4, p + n - 4, 4 * sizeof(char16_t));
        } else if (n < 4) {
            for (qsizetype i = 0; i < n; ++i) m_pos[i] = p[i];
        } else {
            std::memcpy(m_pos, p, static_cast<size_t>(n) * sizeof(char16_t));
        }
        m_pos += n;
    }
    void putLatin1(const char* p, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i) *m_pos++ = static_cast<unsigned char>(p[i]);
    }
    // Direct filling: at most the room made by ensure(), then advance().
    char16_t* pos() { return m_pos; }
    void advance(qsizetype n) { m_pos += n; }
    qsizetype size() const { return m_pos - m_begin; }
    // The text written; the sink is empty afterwards.
    QString take()
    {
        m_out.resize(size());
        m_begin = m_pos = m_end = nullptr;
        return std::move(m_out);
    }

private:
    QString m_out;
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

// Whether four UTF-16 units (one to a 16-bit lane) are all printable ASCII
// other than '\\' and `stop`. Each test leaves a lane's top bit set for a
// unit it refuses; the lanes are kept below 0x8000 so no sum carries into
// the next lane.
bool allPlain(std::uint64_t units, char16_t stop)
{
    constexpr std::uint64_t Ones = 0x0001000100010001u;
    constexpr std::uint64_t Tops = Ones * 0x8000u;
    const std::uint64_t low = units & ~Tops;
    auto equal = [&](char16_t c) { return ~((low ^ (Ones * c)) + Ones * 0x7FFFu) & Tops; };
    std::uint64_t refused = units & Tops;               // 0x8000 and above
    refused |= (low + Ones * (0x8000u - 0x7Fu)) & Tops; // 0x7F and above
    refused |= ~(low + Ones * (0x8000u - 0x20u)) & Tops; // controls
    refused |= equal(u'\\');
    // A stop from 0x7F up is refused above already.
    if (stop < 0x7F) refused |= equal(stop);
    return refused == 0;
}

// Appends `text` escaped; in names the separator and a leading space too.
void appendEscaped(TextSink& out, QStringView text, bool isName, char16_t separator)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    out.ensure(n);
    // The common case first: printable ASCII, no '\\' (and in names no
    // separator and no leading space), copied as it is checked.
    const char16_t stop = isName ? separator : u'\\';
    qsizetype run = 0; // start of the pending unescaped run
    if (!(isName && n > 0 && p[0] == u' ')) {
        char16_t* to = out.pos();
        for (; run + 4 <= n; run += 4) {
            std::uint64_t units;
            std::memcpy(&units, p + run, sizeof units);
            if (!allPlain(units, stop)) break;
            std::memcpy(to + run, &units, sizeof units);
        }
        for (; run < n; ++run) {
            const char16_t c = p[run];
            if (static_cast<char16_t>(c - 0x20) >= 0x5F || c == u'\\' || c == stop) break;
            to[run] = c;
        }
        out.advance(run);
        if (run == n) return;
    }
    auto flush = [&](qsizetype upTo) {
        if (upTo > run) out.put(p + run, upTo - run);
    };
    for (qsizetype i = run; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 0x20 && c < 0x7F && c != u'\\' && !(isName && (c == separator || (c == u' ' && i == 0))))
            continue; // the common case: plain ASCII
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            ++i; // a whole pair stays as it is
            continue;
        }
        const char16_t escape = escapeOf(c, isName, i == 0, separator);
        if (!escape) continue;
        flush(i);
        run = i + 1;
        // Room for the rest of the text besides the escape.
        out.ensure(n - run + 7);
        if (escape == u'x' || escape == u'u') {
            appendHexEscape(out, c);
        } else {
            out.put(u'\\');
            out.put(escape);
        }
    }
    flush(n);
}

// Length of the subtree's text without escapes (a lower bound of the real
// length), so that the writer allocates once instead of growing a large
// buffer again and again. Counting stops past MaxTextLength + 1.
qsizetype textSizeHint(const CNode& root, bool compact, int level)
{
    qsizetype size = 0;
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

// The sink; names take the escapes of names.
class CNodeTextWriter::Sink : public TextSink {
public:
    void appendName(const QString& name, char16_t separator) { appendEscaped(*this, name, true, separator); }
};

CNodeTextWriter::CNodeTextWriter(bool compact, int level, char16_t separator)
    : m_sink(std::make_unique<Sink>()), m_compact(compact), m_level(level), m_separator(separator)
{
    if (!isUsableSeparator(separator) || level < 0 || level > TreeItems::MaxDepth) {
        m_failed = true;
        return;
    }
    m_spaces.assign(static_cast<size_t>(IndentWidth * (TreeItems::MaxDepth + level + 1)), u' ');
    m_sink->ensure(HeaderStart.size() + 2);
    m_sink->putLatin1(HeaderStart.data(), HeaderStart.size());
    m_sink->put(separator);
    m_sink->put(u'\n');
}

CNodeTextWriter::~CNodeTextWriter() = default;

void CNodeTextWriter::writeLine(int depth, char16_t kind)
{
    const qsizetype indent = m_compact ? 0 : IndentWidth * (m_level + depth);
    m_sink->ensure(indent + 1);
    m_sink->put(m_spaces.data(), indent);
    m_sink->put(kind);
}

void CNodeTextWriter::writeOpen(const CString& name)
{
    if (m_depth == 0) ++m_roots;
    writeLine(m_depth, u'+');
    m_sink->appendName(name.ToQString(), m_separator);
    m_sink->ensure(1);
    m_sink->put(u'\n');
    ++m_depth;
    m_hasChild = false;
}

void CNodeTextWriter::writeLeaf(const CString& name, QStringView value)
{
    writeLine(m_depth, u'.');
    m_sink->appendName(name.ToQString(), m_separator);
    m_sink->ensure(1);
    m_sink->put(m_separator);
    appendEscaped(*m_sink, value, false, m_separator);
    m_sink->ensure(1);
    m_sink->put(u'\n');
}

void CNodeTextWriter::writeHead(const CNode& node)
{
    writeOpen(node.m_name);
    for (const auto& leaf : node.m_leaves) writeLeaf(leaf->GetName(), leaf->GetValue().ToQString());
}

void CNodeTextWriter::writeClose()
{
    --m_depth;
    m_hasChild = m_depth > 0; // the node just closed is a child of the one now open
    const qsizetype indent = m_compact ? 0 : IndentWidth * (m_level + m_depth);
    m_sink->ensure(indent + 2);
    m_sink->put(m_spaces.data(), indent);
    m_sink->put(u'-');
    m_sink->put(u'\n');
}

bool CNodeTextWriter::canOpen()
{
    if (m_failed) return false;
    // The reader takes no node this deep.
    if (m_depth >= TreeItems::MaxDepth || m_sink->size() > TreeItems::MaxTextLength) {
        m_failed = true;
        return false;
    }
    return true;
}

void CNodeTextWriter::Open(const CNode& node)
{
    if (canOpen()) writeHead(node);
}

void CNodeTextWriter::Open(const CString& name)
{
    if (canOpen()) writeOpen(name);
}

void CNodeTextWriter::WriteLeaf(const CString& name, QStringView value)
{
    if (m_failed) return;
    if (m_depth == 0 || m_hasChild || m_sink->size() > TreeItems::MaxTextLength) {
        m_failed = true;
        return;
    }
    writeLeaf(name, value);
}

qsizetype CNodeTextWriter::Size() const { return m_sink->size(); }

void CNodeTextWriter::Reserve(qsizetype units)
{
    if (m_failed || units <= 0) return;
    m_sink->ensure(std::min(units, TreeItems::MaxTextLength + 1 - m_sink->size()));
}

void CNodeTextWriter::Close()
{
    if (m_failed) return;
    if (m_depth == 0) {
        m_failed = true;
        return;
    }
    writeClose();
}

void CNodeTextWriter::Write(const CNode& node)
{
    if (m_failed) return;
    // Even unterminated, a text longer than the reader takes is refused.
    const qsizetype sizeHint = textSizeHint(node, m_compact, m_level + m_depth);
    if (m_sink->size() + sizeHint - 1 > TreeItems::MaxTextLength || m_depth >= TreeItems::MaxDepth) {
        m_failed = true;
        return;
    }
    m_sink->ensure(sizeHint);
    writeHead(node);
    std::vector<std::pair<const CNode*, size_t>> open{{&node, 0}};
    while (!open.empty()) {
        if (m_sink->size() > TreeItems::MaxTextLength) {
            m_failed = true;
            return;
        }
        auto& [parent, next] = open.back();
        if (next < parent->m_children.size()) {
            const CNode* child = parent->m_children[next++].get();
            if (m_depth >= TreeItems::MaxDepth) {
                m_failed = true;
                return;
            }
            writeHead(*child);
            open.emplace_back(child, 0);
        } else {
            writeClose();
            open.pop_back();
        }
    }
}

bool CNodeTextWriter::finishText(QString& out, bool terminate)
{
    if (m_failed || m_depth != 0 || m_roots != 1) return false;
    out = m_sink->take();
    m_failed = true; // the text is handed out once
    if (!terminate) out.chop(1);
    return out.size() <= TreeItems::MaxTextLength;
}

BOOL CNodeTextWriter::Finish(CString& text, bool append, bool terminate)
{
    QString out;
    if (!finishText(out, terminate)) return FALSE;
    if (append) {
        QString joined = text.ToQString();
        joined += out;
        text = CString(std::move(joined));
    } else {
        text = CString(std::move(out));
    }
    return TRUE;
}

BOOL CNodeTextWriter::FinishToFile(const CString& path, bool append, bool terminate)
{
    QString text;
    if (!finishText(text, terminate)) return FALSE;
    const QString filePath = path.ToQString();
    if (filePath.isEmpty()) return FALSE;

    QByteArray present;
    if (append && QFileInfo::exists(filePath)) {
        QFile old(filePath);
        if (!old.open(QIODevice::ReadOnly)) return FALSE;
        present = old.readAll();
        if (old.error() != QFileDevice::NoError) return FALSE;
    }
    SafeFileWriter file;
    CString error; // the documented answer is FALSE
    if (!file.Open(path, error)) return FALSE;
    if (!present.isEmpty() && !file.Write(present.constData(), present.size(), error)) return FALSE;
    // Encoded piece by piece into one reused buffer instead of a copy of the
    // whole text; a piece never ends inside a surrogate pair.
    constexpr qsizetype PieceUnits = 256 * 1024;
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QByteArray bytes;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype units = std::min(PieceUnits, text.size() - from);
        if (from + units < text.size() && text.at(from + units - 1).isHighSurrogate()) --units;
        const QStringView piece = QStringView(text).mid(from, units);
        bytes.resize(encoder.requiredSpace(piece.size()));
        const qsizetype length = encoder.appendToBuffer(bytes.data(), piece) - bytes.data();
        if (!file.Write(bytes.constData(), length, error)) return FALSE;
        from += units;
    }
    return file.Commit(error) ? TRUE : FALSE;
}

BOOL CNode::WriteToString(CString& text, bool append, bool compact, bool terminate, int level,
                          char16_t separator) const
{
    CNodeTextWriter writer(compact, level, separator);
    writer.Write(*this);
    return writer.Finish(text, append, terminate);
}

BOOL CNode::WriteToFile(const CString& path, bool append, bool compact, bool terminate, int level,
                        char16_t separator) const
{
    CNodeTextWriter writer(compact, level, separator);
    writer.Write(*this);
    return writer.FinishToFile(path, append, terminate);
}
