#pragma once
// Leaf helpers of the node-tree readers and writers: single values, and
// leaves of several values joined by ':'. A missing or unreadable value
// leaves the field unchanged; numbers that are not finite are never taken.
// The writers write into a CNode or straight into a text writer (TextNode),
// with the same names, values and order.

#include "platform/basekit/Node.h"
#include "platform/basekit/NodeTextWriter.h"
#include "platform/basekit/DoubleText.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <system_error>
#include <limits>
#include <type_traits>
#include <utility>

namespace SgFilerIO::Values {

constexpr char16_t Separator = u':';

// The node and leaf names of the format as constants: "BlockName"_n is
// made the first time it is used and shared by every thread after, so the
// writers and readers look no name up for a record.
template <size_t N>
struct NameLiteral {
    char text[N];
    consteval NameLiteral(const char (&literal)[N])
    {
        for (size_t i = 0; i < N; ++i) text[i] = literal[i];
    }
};

template <NameLiteral L>
const CString& operator""_n()
{
    static const CString name(L.text);
    return name;
}

// A name given as a C string, made from its text at each call; for readers
// off the hot paths that pass names on.
inline CString Name(const char* name) { return CString(name); }

// A whole text as a number, as the leaves read them: ASCII only, nothing
// before or after the number; false (value unchanged) otherwise. NaN and
// infinities are never numbers here.
template <typename T>
bool ParseAscii(const QChar* p, qsizetype n, T& value)
{
    constexpr qsizetype limit = std::is_same_v<T, double> ? 512 : 32;
    if (n == 0 || n >= limit) return false;
    if constexpr (std::is_same_v<T, int>) {
        // What from_chars takes for an int, without the copy it needs: an
        // optional '-' and decimal digits, in range.
        qsizetype i = p[0].unicode() == u'-' ? 1 : 0;
        if (i == n) return false;
        std::int64_t magnitude = 0;
        for (; i < n; ++i) {
            const char16_t c = p[i].unicode();
            if (c < u'0' || c > u'9') return false;
            magnitude = magnitude * 10 + (c - u'0');
            if (magnitude > std::int64_t{std::numeric_limits<int>::max()} + 1) return false;
        }
        const std::int64_t v = p[0].unicode() == u'-' ? -magnitude : magnitude;
        if (v > std::numeric_limits<int>::max()) return false;
        value = static_cast<int>(v);
        return true;
    }
    if constexpr (std::is_same_v<T, double>)
        if (FromShortDecimal(reinterpret_cast<const char16_t*>(p), n, value)) return true;
    char buf[limit];
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c > 0x7F) return false;
        buf[i] = static_cast<char>(c);
    }
    T v{};
    std::from_chars_result res;
    if constexpr (std::is_same_v<T, double>) res = std::from_chars(buf, buf + n, v, std::chars_format::general);
    else res = std::from_chars(buf, buf + n, v);
    if (res.ec != std::errc() || res.ptr != buf + n) return false;
    if constexpr (std::is_same_v<T, double>)
        if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

// The leaf type of a node type: CLeaf of CNode, CLeafView of CNodeView.
template <typename Node>
using LeafOf = std::remove_cvref_t<decltype(*std::declval<const Node&>().GetLeaf(0))>;

// Texts of both kinds of leaves: trees hold CStrings, views QStringViews.
inline QStringView TextOf(const CString& text) { return QStringView(text.ToQString()); }
inline QStringView TextOf(QStringView text) { return text; }
inline const CString& ToCString(const CString& text) { return text; }
// A text read from a view becomes a string of its own; the short ones that
// repeat from record to record (block names, handles) are shared from the
// last ones made instead of being made again.
inline CString ToCString(QStringView text)
{
    constexpr size_t Slots = 16;
    if (text.size() > 32) return CString(text.toString());
    thread_local CString recent[Slots];
    const size_t pick = text.isEmpty() ? 0
                                       : static_cast<size_t>(text.size()) * 7u + text.front().unicode() +
                                             text.back().unicode() * 3u;
    CString& known = recent[pick % Slots];
    const QStringView knownText = TextOf(known);
    if (knownText.size() == text.size() && std::equal(text.begin(), text.end(), knownText.begin())) return known;
    known = CString(text.toString());
    return known;
}

template <typename T>
bool ParseText(QStringView text, T& value)
{
    return ParseAscii(text.data(), text.size(), value);
}

inline bool ParseInt(const CString& text, int& value) { return ParseText(TextOf(text), value); }
inline bool ParseDbl(const CString& text, double& value) { return ParseText(TextOf(text), value); }

// Leaves of a CNode (CLeaf) or of a CNodeView (CLeafView); null for none.
template <typename Leaf>
bool GetInt(const Leaf* leaf, int& value)
{
    return leaf && ParseText(TextOf(leaf->GetValue()), value);
}
template <typename Leaf>
bool GetDbl(const Leaf* leaf, double& value)
{
    return leaf && ParseText(TextOf(leaf->GetValue()), value);
}
template <typename Leaf>
bool GetStr(const Leaf* leaf, CString& value)
{
    if (!leaf) return false;
    value = ToCString(leaf->GetValue());
    return true;
}

// The first leaf of that name; C-string names are made at each call.
template <typename Node>
bool GetInt(const Node& node, const CString& name, int& value)
{
    return GetInt(node.FindLeaf(name), value);
}
template <typename Node>
bool GetDbl(const Node& node, const CString& name, double& value)
{
    return GetDbl(node.FindLeaf(name), value);
}
template <typename Node>
bool GetStr(const Node& node, const CString& name, CString& value)
{
    return GetStr(node.FindLeaf(name), value);
}
template <typename Node>
bool GetInt(const Node& node, const char* name, int& value)
{
    return GetInt(node, Name(name), value);
}
template <typename Node>
bool GetDbl(const Node& node, const char* name, double& value)
{
    return GetDbl(node, Name(name), value);
}
template <typename Node>
bool GetStr(const Node& node, const char* name, CString& value)
{
    return GetStr(node, Name(name), value);
}

// Notes `item` as the first of its name when that is one of `names` and
// none of it was noted yet.
template <typename Item, size_t N>
void NoteFirst(const Item* item, const CString* const (&names)[N], const Item* (&found)[N])
{
    const QStringView name = TextOf(item->GetName());
    for (size_t k = 0; k < N; ++k) {
        // Names of one length mostly differ in their first unit: that is
        // seen before the whole texts are compared.
        const QStringView want = TextOf(*names[k]);
        if (found[k] || name.size() != want.size() || (!name.isEmpty() && name.front() != want.front()) ||
            !std::equal(name.begin(), name.end(), want.begin()))
            continue;
        found[k] = item;
        return;
    }
}

// The first leaf of each of the names (as FindLeaf finds it, or null), in
// one pass over the node's leaves: records with many possible fields read
// them without a search for each name.
template <typename Node, typename Leaf, size_t N>
void FindFirstLeaves(const Node& node, const CString* const (&names)[N], const Leaf* (&found)[N])
{
    for (const Leaf*& f : found) f = nullptr;
    for (int i = 0; i < node.GetLeafCount(); ++i) {
        const Leaf* leaf = node.GetLeaf(i);
        NoteFirst(leaf, names, found);
    }
}

// Likewise the first child of each of the names.
template <typename Node, size_t N>
void FindFirstChildren(const Node& node, const CString* const (&names)[N], const Node* (&found)[N])
{
    for (const Node*& f : found) f = nullptr;
    for (const Node* child = node.GetFirstChild(); child; child = node.GetNextChild(child))
        NoteFirst(child, names, found);
}

// A node written straight into a text writer, as the parent that record
// writers write into like into a CNode. Made with a name it opens a child of
// the node open in the writer and closes it when it goes; made without, it
// stands for the node open in the writer. As in the text, a node's leaves
// must come before its children (see CNodeTextWriter::WriteLeaf).
class TextNode {
public:
    explicit TextNode(CNodeTextWriter& writer) : m_writer(writer) {}
    TextNode(CNodeTextWriter& writer, const CString& name) : m_writer(writer), m_closes(true) { writer.Open(name); }
    ~TextNode()
    {
        if (m_closes) m_writer.Close();
    }
    TextNode(const TextNode&) = delete;
    TextNode& operator=(const TextNode&) = delete;
    CNodeTextWriter& TextWriter() const { return m_writer; }

private:
    CNodeTextWriter& m_writer;
    bool m_closes = false;
};

// A new child of `parent`: `auto&& node = OpenChild(parent, name)` is a CNode
// of a tree, or a TextNode that closes at the end of its scope.
inline CNode& OpenChild(CNode& parent, const CString& name) { return *parent.AddChild(name); }
inline TextNode OpenChild(TextNode& parent, const CString& name) { return TextNode(parent.TextWriter(), name); }

// Hands the node to the parent; a node the parent refuses is deleted.
inline CNode* Adopt(CNode& parent, std::unique_ptr<CNode> child)
{
    CNode* added = parent.AddChild(child.get());
    if (added) child.release();
    return added;
}

// A whole subtree as a child of `parent`.
inline void AddSubtree(CNode& parent, std::unique_ptr<CNode> child) { Adopt(parent, std::move(child)); }
inline void AddSubtree(TextNode& parent, std::unique_ptr<CNode> child) { parent.TextWriter().Write(*child); }

// One leaf of a number's ASCII text (to_chars output) written as it is.
inline void PutAscii(TextNode& node, const CString& name, const char* first, const char* last)
{
    char16_t units[32];
    qsizetype n = 0;
    for (; first != last; ++first) units[n++] = static_cast<unsigned char>(*first);
    node.TextWriter().WriteLeaf(name, QStringView(units, n));
}

// Numbers as CLeaf::SetValue writes them: integers in decimal, doubles the
// shortest text that reads back to the same double.
inline void PutInt(CNode& node, const CString& name, int value) { node.AddLeaf(name, value); }
inline void PutDbl(CNode& node, const CString& name, double value) { node.AddLeaf(name, value); }
inline void PutStr(CNode& node, const CString& name, const CString& value) { node.AddLeaf(name, value); }
inline void PutInt(TextNode& node, const CString& name, int value)
{
    char buf[16];
    PutAscii(node, name, buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}
inline void PutDbl(TextNode& node, const CString& name, double value)
{
    char buf[32];
    PutAscii(node, name, buf, ToShortestChars(buf, buf + sizeof buf, value).ptr);
}
inline void PutStr(TextNode& node, const CString& name, const CString& value)
{
    node.TextWriter().WriteLeaf(name, value.ToQString());
}

// Writes the values of one leaf in order, in the leaves' multi-value form:
// integers "%i", doubles "%f", and in texts '\\' and the separator escaped
// with '\\'. The joined text is set once, so a leaf of many values costs no
// more than its length; the leaf is written when the writer goes.
class Writer {
public:
    // The name must outlive the writer (a "..."_n constant).
    Writer(CNode& node, const CString& name) : m_node(&node), m_name(name) {}
    Writer(TextNode& node, const CString& name) : m_textWriter(&node.TextWriter()), m_name(name) {}
    Writer(CNode&, CString&&) = delete;
    Writer(TextNode&, CString&&) = delete;
    ~Writer()
    {
        const QStringView text(m_text.constData(), m_text.size());
        if (m_node) m_node->AddLeaf(m_name, CString(text.toString()));
        else m_textWriter->WriteLeaf(m_name, text);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Writer& operator<<(int v)
    {
        char buf[16];
        const auto res = std::to_chars(buf, buf + sizeof buf, v);
        return appendAscii(buf, res.ptr);
    }
    Writer& operator<<(double v)
    {
        char buf[512];
        const auto res = ToFixedChars(buf, buf + sizeof buf, v);
        if (res.ec != std::errc()) {
            const auto shortest = ToShortestChars(buf, buf + sizeof buf, v);
            return appendAscii(buf, shortest.ptr);
        }
        return appendAscii(buf, res.ptr);
    }
    Writer& operator<<(const CString& v)
    {
        const QString& q = v.ToQString();
        return Text(reinterpret_cast<const char16_t*>(q.constData()), q.size());
    }
    // A text value given as UTF-16 units; runs without '\\' or the separator
    // are copied whole.
    Writer& Text(const char16_t* p, qsizetype n)
    {
        next();
        qsizetype run = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (p[i] != u'\\' && p[i] != Separator) continue;
            m_text.append(p + run, i - run);
            m_text.append(u'\\');
            run = i;
        }
        m_text.append(p + run, n - run);
        return *this;
    }

private:
    void next()
    {
        if (!m_first) m_text.append(Separator);
        m_first = false;
    }
    Writer& appendAscii(const char* first, const char* last)
    {
        next();
        for (; first != last; ++first) m_text.append(static_cast<char16_t>(static_cast<unsigned char>(*first)));
        return *this;
    }

    CNode* m_node = nullptr;
    CNodeTextWriter* m_textWriter = nullptr;
    const CString& m_name;
    // Joined on the stack; the leaf's string is made once at the end.
    QVarLengthArray<char16_t, 256> m_text;
    bool m_first = true;
};

// Reads the values of one leaf in order, split as the leaves split them:
// at each unescaped separator, "\\x" standing for x; an empty value holds
// none, a trailing separator one more empty value. Each getter answers false
// (the field unchanged) when no value is left or the value is not of that
// kind; an unreadable value still counts, the next getter reads the next one.
class Reader {
public:
    template <typename Node>
    Reader(const Node& node, const CString& name) : Reader(node.FindLeaf(name))
    {
    }
    template <typename Node>
    Reader(const Node& node, const char* name) : Reader(node, Name(name))
    {
    }
    // A CLeaf or a CLeafView.
    template <typename Leaf>
    explicit Reader(const Leaf* leaf) : m_valid(leaf != nullptr)
    {
        if (leaf) {
            // The leaf's own text: readers are used while the leaf lives.
            const QStringView text = TextOf(leaf->GetValue());
            m_data = reinterpret_cast<const QChar*>(text.data());
            m_size = text.size();
            m_done = m_size == 0;
        }
    }
    explicit operator bool() const { return m_valid; }
    bool Int(int& v)
    {
        const QChar* p = nullptr;
        qsizetype n = 0;
        if (!nextPlain(p, n)) return false;
        if (p) return ParseAscii(p, n, v);
        CString x;
        return unescape(x) && ParseInt(x, v);
    }
    bool Dbl(double& v)
    {
        const QChar* p = nullptr;
        qsizetype n = 0;
        if (!nextPlain(p, n)) return false;
        if (p) return ParseAscii(p, n, v);
        CString x;
        return unescape(x) && ParseDbl(x, v);
    }
    bool Str(CString& v)
    {
        const QChar* p = nullptr;
        qsizetype n = 0;
        if (!nextPlain(p, n)) return false;
        if (p) {
            v = CString(QString(p, n));
            return true;
        }
        return unescape(v);
    }
    // The next text value without a string of its own: a view of the leaf's
    // text when it holds no escape, else of `scratch`, which holds the value.
    bool View(QStringView& v, CString& scratch)
    {
        const QChar* p = nullptr;
        qsizetype n = 0;
        if (!nextPlain(p, n)) return false;
        if (p) {
            v = QStringView(p, n);
            return true;
        }
        unescape(scratch);
        v = QStringView(scratch.ToQString());
        return true;
    }
    // Skips one value.
    bool Skip()
    {
        const QChar* p = nullptr;
        qsizetype n = 0;
        if (!nextPlain(p, n)) return false;
        if (p) return true;
        CString x;
        return unescape(x);
    }

private:
    // The next value as a span of the text when it holds no escape (`p` set);
    // otherwise `p` stays null and unescape() reads it.
    bool nextPlain(const QChar*& p, qsizetype& n)
    {
        if (!m_valid || m_done) return false;
        qsizetype i = m_pos;
        for (; i < m_size; ++i) {
            const char16_t c = m_data[i].unicode();
            if (c == u'\\') return true; // escaped: the slow path
            if (c == Separator) break;
        }
        p = m_data + m_pos;
        n = i - m_pos;
        if (i < m_size) m_pos = i + 1;
        else m_done = true;
        return true;
    }
    bool unescape(CString& out)
    {
        QString value;
        qsizetype i = m_pos;
        for (; i < m_size; ++i) {
            const char16_t c = m_data[i].unicode();
            if (c == u'\\' && i + 1 < m_size) value += m_data[++i];
            else if (c == Separator) break;
            else value += m_data[i];
        }
        if (i < m_size) m_pos = i + 1;
        else m_done = true;
        out = CString(std::move(value));
        return true;
    }
    bool m_valid;
    const QChar* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    bool m_done = true;
};

} // namespace SgFilerIO::Values
