// The strict reader of the node-tree text form (CNodeTextReader, behind
// TreeItems): one lexer of the lines, and either trees or views built from
// what it finds. It runs with explicit stacks so that the depth of a tree
// never meets the depth of the call stack.
#include "platform/basekit/NodeTextFormat.h"
#include "platform/basekit/NodeTextReader.h"
#include "platform/basekit/NodeView.h"

#include <QFile>
#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using NodeTextFormat::escapeOf;
using NodeTextFormat::IndentWidth;
using NodeTextFormat::isUsableSeparator;

// The writer's hex digits are upper case.
int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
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
    struct Hash {
        size_t operator()(std::u16string_view key) const
        {
            return qHash(QStringView(key.data(), static_cast<qsizetype>(key.size())));
        }
    };
    static constexpr qsizetype MaxLength = 64;
    static constexpr size_t MaxNames = 4096;
    std::unordered_map<std::u16string_view, QString, Hash> m_names;
};


// Where the run of plain units from p[i] ends: printable ASCII other than
// '\\' and `stop`. Most names and values are such runs, so they are checked
// eight units at a time where the text has them.
qsizetype plainRunEnd(const QChar* p, qsizetype i, qsizetype to, char16_t stop)
{
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi16(0x20);
    const __m128i span = _mm_set1_epi16(0x5E); // 0x20..0x7E after the shift
    const __m128i backslash = _mm_set1_epi16(u'\\');
    const __m128i stopUnit = _mm_set1_epi16(static_cast<short>(stop));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= to; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i outside = _mm_subs_epu16(_mm_sub_epi16(v, below), span); // non-zero outside the range
        const __m128i special = _mm_or_si128(_mm_cmpeq_epi16(v, backslash), _mm_cmpeq_epi16(v, stopUnit));
        const __m128i plain = _mm_andnot_si128(special, _mm_cmpeq_epi16(outside, zero));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(plain));
        if (mask != 0xFFFF) return i + std::countr_one(mask) / 2;
    }
#endif
    for (; i < to; ++i) {
        const char16_t c = p[i].unicode();
        if (static_cast<char16_t>(c - 0x20) >= 0x5F || c == u'\\' || c == stop) break;
    }
    return i;
}

// Where the run of spaces from p[i] ends (the indentation of a line).
qsizetype spaceRunEnd(const QChar* p, qsizetype i, qsizetype to)
{
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(u' ');
    for (; i + 8 <= to; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, space)));
        if (mask != 0xFFFF) return i + std::countr_one(mask) / 2;
    }
#endif
    while (i < to && p[i] == QLatin1Char(' ')) ++i;
    return i;
}

// A name or value of a line: where it stands and whether it holds escapes.
struct TextSpan {
    qsizetype from = 0;
    qsizetype length = 0;
    bool escaped = false;
    qsizetype end() const { return from + length; }
};

// What a text of a line is: names escape their separator and a leading
// space; a leaf's name ends at the raw separator.
enum class Role { NodeName, LeafName, Value };

// Scans a text from p[from] up to the line's end (a raw '\n' or `to`) or,
// for a leaf's name, up to the raw separator. False for anything the writer
// would have written otherwise: a raw unit it escapes, an escape of a unit
// it writes raw, another escape than the one it uses, or a pair of
// surrogates escaped one by one.
bool scanText(const QChar* p, qsizetype from, qsizetype to, Role role, char16_t separator, TextSpan& span)
{
    const bool isName = role != Role::Value;
    span.from = from;
    span.escaped = false;
    if (isName && from < to && p[from] == QLatin1Char(' ') && separator != u' ') return false;
    // The common case first: printable ASCII without '\\' and the separator.
    qsizetype i = plainRunEnd(p, from, to, isName ? separator : u'\\');
    qsizetype afterHighEscape = -1; // where an escaped high surrogate ended
    for (; i < to; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\n') break;
        if (isName && c == separator) {
            if (role == Role::LeafName) break;
            return false;
        }
        if (c >= 0x20 && c < 0x7F && c != u'\\') continue;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= to || !QChar::isLowSurrogate(p[i + 1].unicode())) return false;
            ++i;
            continue;
        }
        if (c != u'\\') {
            if (escapeOf(c, isName, i == from, separator)) return false;
            continue;
        }

        span.escaped = true;
        if (i + 1 >= to) return false;
        const char16_t kind = p[i + 1].unicode();
        char16_t unit = 0;
        qsizetype length = 2;
        switch (kind) {
        case u'\\': unit = u'\\'; break;
        case u'n': unit = u'\n'; break;
        case u'r': unit = u'\r'; break;
        case u't': unit = u'\t'; break;
        case u's': unit = u' '; break;
        case u'x':
        case u'u': {
            const int digits = kind == u'x' ? 2 : 4;
            if (i + 2 + digits >= to || p[i + 2 + digits] != QLatin1Char(';')) return false;
            for (int d = 0; d < digits; ++d) {
                const int v = hexValue(p[i + 2 + d].unicode());
                if (v < 0) return false;
                unit = static_cast<char16_t>((unit << 4) | v);
            }
            length = 3 + digits;
            break;
        }
        default: return false;
        }
        if (escapeOf(unit, isName, i == from, separator) != kind) return false;
        // The writer leaves a whole pair raw.
        if (QChar::isLowSurrogate(unit) && afterHighEscape == i) return false;
        if (QChar::isHighSurrogate(unit)) afterHighEscape = i + length;
        i += length - 1;
    }
    span.length = i - from;
    return true;
}

// Appends the text of a span that scanText found escaped, its escapes
// resolved, to `out` (a QString or a std::u16string).
template <typename Out>
void appendUnescaped(const QChar* p, const TextSpan& span, Out& out)
{
    const char16_t* s = reinterpret_cast<const char16_t*>(p);
    qsizetype run = span.from;
    auto flush = [&](qsizetype upTo) {
        if (upTo > run) out.append(reinterpret_cast<const typename Out::value_type*>(s + run), upTo - run);
    };
    auto put = [&](char16_t c) { out.push_back(static_cast<typename Out::value_type>(c)); };
    for (qsizetype i = span.from; i < span.end(); ++i) {
        if (s[i] != u'\\') continue;
        flush(i);
        const char16_t kind = s[i + 1];
        switch (kind) {
        case u'n': put(u'\n'); ++i; break;
        case u'r': put(u'\r'); ++i; break;
        case u't': put(u'\t'); ++i; break;
        case u's': put(u' '); ++i; break;
        case u'x':
        case u'u': {
            const int digits = kind == u'x' ? 2 : 4;
            char16_t value = 0;
            for (int d = 0; d < digits; ++d) value = static_cast<char16_t>((value << 4) | hexValue(s[i + 2 + d]));
            put(value);
            i += 2 + digits;
            break;
        }
        default: put(u'\\'); ++i; break; // "\\\\"
        }
        run = i + 1;
    }
    flush(span.end());
}

} // namespace

// The parse proper, resumable at the end of each child of the node being
// read piece by piece.
class CNodeTextReader::Parser {
public:
    // How the next child is handed out: as a whole tree, opened (its name
    // only, its content read piece by piece), or as a view.
    enum class Mode { Whole, Open, View };

    explicit Parser(const CString& text) : m_input(text.ToQString()) {}

    // The next child of `parent`, the node open last for reading piece by
    // piece (the root at first). Null when `parent` closed and at a fault;
    // in view mode the view is in m_nodeViews[0].
    std::unique_ptr<CNode> next(CNode& parent, Mode mode, bool& viewReady)
    {
        viewReady = false;
        if (m_failed || m_done) return nullptr;
        if (!m_started && !start()) return fail();
        if (!m_streamed.empty() && m_streamed.back() != &parent) return fail();
        const qsizetype n = m_input.size();
        const QChar* p = m_input.constData();
        Kind kind = Kind::Close;
        TextSpan name;
        TextSpan value;
        while (m_pos < n) {
            if (m_done) return fail(); // text after the root closes
            if (!lex(p, n, kind, name, value)) return fail();
            if (m_childDepth == 0) {
                switch (kind) {
                case Kind::Open:
                    if (m_streamed.empty()) {
                        parent.SetName(CString(text(p, name, m_names)));
                        m_streamed.push_back(&parent);
                        break;
                    }
                    if (tooDeep()) return fail();
                    m_childDepth = 1;
                    if (mode == Mode::View) {
                        beginView(name);
                        break;
                    }
                    {
                        std::unique_ptr<CNode> node(m_streamed.back()->CreateNode(CString(text(p, name, m_names))));
                        if (mode == Mode::Open) {
                            m_childDepth = 0;
                            m_streamed.push_back(node.get());
                            return node;
                        }
                        m_child = std::move(node);
                        m_childOpen.assign(1, m_child.get());
                    }
                    break;
                case Kind::Leaf:
                    if (m_streamed.empty()) return fail();
                    m_streamed.back()->appendLeaf(makeLeaf(p, name, value));
                    break;
                case Kind::Close:
                    if (m_streamed.empty()) return fail();
                    // `parent` closed; after the root only the end may follow.
                    m_streamed.pop_back();
                    m_done = m_streamed.empty();
                    if (!m_done) return nullptr;
                    break;
                }
                continue;
            }
            // Inside the child being read.
            switch (kind) {
            case Kind::Open:
                if (tooDeep()) return fail();
                ++m_childDepth;
                if (mode == Mode::View) {
                    addViewNode(p, name, m_viewOpen.back());
                } else {
                    CNode& into = *m_childOpen.back();
                    m_childOpen.push_back(
                        into.adoptChild(std::unique_ptr<CNode>(into.CreateNode(CString(text(p, name, m_names)))),
                                        into.m_children.size()));
                }
                break;
            case Kind::Leaf:
                if (mode == Mode::View) addViewLeaf(p, name, value);
                else m_childOpen.back()->appendLeaf(makeLeaf(p, name, value));
                break;
            case Kind::Close:
                --m_childDepth;
                if (mode == Mode::View) {
                    m_viewOpen.pop_back();
                    if (m_childDepth == 0) {
                        finishView(p);
                        viewReady = true;
                        return nullptr;
                    }
                } else {
                    m_childOpen.pop_back();
                    if (m_childDepth == 0) return std::move(m_child);
                }
                break;
            }
        }
        m_succeeded = m_done;
        if (!m_done) fail();
        return nullptr;
    }

    const CNodeView* view() const { return m_nodeViews.data(); }
    bool succeeded() const { return m_succeeded; }

private:
    enum class Kind { Open, Leaf, Close };
    enum class Layout { Unknown, Compact, Indented };

    bool start()
    {
        m_started = true;
        const qsizetype n = m_input.size();
        if (n > TreeItems::MaxTextLength || !m_input.startsWith(NodeTextFormat::HeaderStart)) return false;
        const QChar* p = m_input.constData();
        m_pos = NodeTextFormat::HeaderStart.size();
        if (m_pos + 1 >= n || p[m_pos + 1] != QLatin1Char('\n')) return false;
        m_separator = p[m_pos].unicode();
        if (!isUsableSeparator(m_separator)) return false;
        m_pos += 2;
        return true;
    }

    // The line at m_pos: its kind, and the texts of an opening node or a
    // leaf. The line ends where its last text stops: a raw '\n' is refused
    // inside a text, so that is the line's end. Its indentation and its
    // place must be the writer's: leaves come before the children.
    bool lex(const QChar* p, qsizetype n, Kind& kind, TextSpan& name, TextSpan& value)
    {
        const qsizetype start = m_pos;
        qsizetype i = spaceRunEnd(p, m_pos, n);
        if (i == n || p[i] == QLatin1Char('\n')) return false;
        const qsizetype open = static_cast<qsizetype>(m_streamed.size()) + m_childDepth;
        switch (p[i].unicode()) {
        case u'+':
            kind = Kind::Open;
            if (!indentFits(i - start, open) || !scanText(p, i + 1, n, Role::NodeName, m_separator, name))
                return false;
            m_pos = name.end() + 1;
            m_hadChild = false;
            return true;
        case u'.':
            kind = Kind::Leaf;
            if (m_hadChild || !indentFits(i - start, open) ||
                !scanText(p, i + 1, n, Role::LeafName, m_separator, name) || name.end() >= n ||
                p[name.end()] != m_separator)
                return false;
            if (!scanText(p, name.end() + 1, n, Role::Value, m_separator, value)) return false;
            m_pos = value.end() + 1;
            return true;
        case u'-':
            kind = Kind::Close;
            if (!indentFits(i - start, open - 1) || (i + 1 < n && p[i + 1] != QLatin1Char('\n'))) return false;
            m_pos = i + 2;
            m_hadChild = true;
            return true;
        default: return false;
        }
    }

    // Whether a line at `depth` (the root's is 0) stands where the writer
    // puts it: the root at any even indentation (the level it was written
    // at), every other line two spaces a level deeper, or, compact, every
    // line at the margin. The root's first item tells which.
    bool indentFits(qsizetype indent, qsizetype depth)
    {
        if (m_rootIndent < 0) {
            if (indent % IndentWidth != 0 || indent / IndentWidth > TreeItems::MaxDepth) return false;
            m_rootIndent = indent;
            m_layout = indent > 0 ? Layout::Indented : Layout::Unknown;
            return true;
        }
        if (m_layout == Layout::Unknown && depth > 0) m_layout = indent == 0 ? Layout::Compact : Layout::Indented;
        return indent == (m_layout == Layout::Compact ? 0 : m_rootIndent + IndentWidth * depth);
    }

    // Whether a node opened now would lie deeper than the reader takes.
    bool tooDeep() const
    {
        const size_t open = m_streamed.size() + static_cast<size_t>(m_childDepth);
        return open > 1 && open >= static_cast<size_t>(TreeItems::MaxDepth);
    }

    // A text for a tree: short unescaped texts come shared from `cache`.
    QString text(const QChar* p, const TextSpan& span, NameCache& cache)
    {
        if (!span.escaped) return cache.get(p + span.from, span.length);
        QString out;
        out.reserve(span.length);
        appendUnescaped(p, span, out);
        return out;
    }

    std::unique_ptr<CLeaf> makeLeaf(const QChar* p, const TextSpan& name, const TextSpan& value)
    {
        auto leaf = std::make_unique<CLeaf>();
        leaf->m_name = CString(text(p, name, m_names));
        leaf->m_value = CString(text(p, value, m_values));
        return leaf;
    }

    // --- views: the child's items are noted as they come, and made into
    // views of the text when the child closed. Escaped texts are resolved
    // into m_unescaped at once; the spans then point there.
    struct ViewNode {
        TextSpan name;
        int parent;
    };
    struct ViewLeaf {
        TextSpan name;
        TextSpan value;
        int owner;
    };

    TextSpan resolved(const QChar* p, TextSpan span)
    {
        if (!span.escaped) return span;
        const qsizetype at = static_cast<qsizetype>(m_unescaped.size());
        appendUnescaped(p, span, m_unescaped);
        return {at, static_cast<qsizetype>(m_unescaped.size()) - at, true};
    }
    void beginView(const TextSpan& name)
    {
        m_viewNodes.clear();
        m_viewLeaves.clear();
        m_unescaped.clear();
        m_viewOpen.clear();
        addViewNode(m_input.constData(), name, -1);
    }
    void addViewNode(const QChar* p, const TextSpan& name, int parent)
    {
        m_viewOpen.push_back(static_cast<int>(m_viewNodes.size()));
        m_viewNodes.push_back({resolved(p, name), parent});
    }
    void addViewLeaf(const QChar* p, const TextSpan& name, const TextSpan& value)
    {
        m_viewLeaves.push_back({resolved(p, name), resolved(p, value), m_viewOpen.back()});
    }
    QStringView viewOf(const QChar* p, const TextSpan& span) const
    {
        if (span.escaped) return QStringView(m_unescaped.data() + span.from, span.length);
        return QStringView(p + span.from, span.length);
    }
    void finishView(const QChar* p)
    {
        // A node's leaves come before its children, so they lie side by side.
        m_leafViews.resize(m_viewLeaves.size());
        m_nodeViews.assign(m_viewNodes.size(), CNodeView());
        for (size_t k = 0; k < m_viewLeaves.size(); ++k) {
            CLeafView& leaf = m_leafViews[k];
            leaf.m_name = viewOf(p, m_viewLeaves[k].name);
            leaf.m_value = viewOf(p, m_viewLeaves[k].value);
            CNodeView& owner = m_nodeViews[static_cast<size_t>(m_viewLeaves[k].owner)];
            if (owner.m_leafCount++ == 0) owner.m_leaves = &leaf;
        }
        // Nodes come in document order, a parent before its children.
        m_lastChild.assign(m_viewNodes.size(), nullptr);
        for (size_t i = 0; i < m_viewNodes.size(); ++i) {
            CNodeView& node = m_nodeViews[i];
            node.m_name = viewOf(p, m_viewNodes[i].name);
            const int parent = m_viewNodes[i].parent;
            if (parent < 0) continue;
            CNodeView& into = m_nodeViews[static_cast<size_t>(parent)];
            node.m_parent = &into;
            CNodeView*& last = m_lastChild[static_cast<size_t>(parent)];
            if (last) last->m_next = &node;
            else into.m_firstChild = &node;
            last = &node;
            ++into.m_childCount;
        }
    }

    std::unique_ptr<CNode> fail()
    {
        m_failed = true;
        m_succeeded = false;
        m_child.reset();
        m_childOpen.clear();
        m_streamed.clear();
        m_childDepth = 0;
        return nullptr;
    }

    const QString m_input;
    qsizetype m_pos = 0;
    char16_t m_separator = u':';
    qsizetype m_rootIndent = -1; // before the root's line
    Layout m_layout = Layout::Unknown;
    bool m_hadChild = false; // the node open last has had a child
    bool m_started = false;
    bool m_done = false; // the root closed
    bool m_failed = false;
    bool m_succeeded = false;
    // The root and the nodes opened for reading piece by piece.
    std::vector<CNode*> m_streamed;
    // Nodes open in the child being read: whole (m_child and its open
    // nodes) or as a view (m_viewOpen).
    int m_childDepth = 0;
    std::unique_ptr<CNode> m_child;
    std::vector<CNode*> m_childOpen;
    NameCache m_names;
    NameCache m_values;
    // The child read as a view.
    std::vector<ViewNode> m_viewNodes;
    std::vector<ViewLeaf> m_viewLeaves;
    std::vector<int> m_viewOpen;
    std::u16string m_unescaped;
    std::vector<CNodeView> m_nodeViews;
    std::vector<CLeafView> m_leafViews;
    std::vector<CNodeView*> m_lastChild;
};

CNodeTextReader::CNodeTextReader(const CString& text) : m_parser(std::make_unique<Parser>(text)) {}

CNodeTextReader::~CNodeTextReader() = default;

std::unique_ptr<CNode> CNodeTextReader::ReadChild(CNode& parent)
{
    bool view = false;
    return m_parser->next(parent, Parser::Mode::Whole, view);
}

std::unique_ptr<CNode> CNodeTextReader::OpenChild(CNode& parent)
{
    bool view = false;
    return m_parser->next(parent, Parser::Mode::Open, view);
}

const CNodeView* CNodeTextReader::ReadChildView(CNode& parent)
{
    bool view = false;
    m_parser->next(parent, Parser::Mode::View, view);
    return view ? m_parser->view() : nullptr;
}

bool CNodeTextReader::Succeeded() const { return m_parser->succeeded(); }

BOOL CNodeTextReader::ReadFile(const CString& path, CString& text)
{
    text.Empty();
    QFile file(path.ToQString());
    if (!file.open(QIODevice::ReadOnly) || file.size() > TreeItems::MaxTextLength) return FALSE;
    // What the file holds, read in pieces: a buffer of the whole bound for
    // every small file would cost its memory on each read. A file that
    // grows past the bound while it is read is refused.
    QByteArray bytes;
    bytes.reserve(file.size());
    constexpr qint64 kPiece = 1024 * 1024;
    for (;;) {
        const qint64 room = TreeItems::MaxTextLength + 1 - bytes.size();
        const QByteArray piece = file.read(std::min(kPiece, room));
        if (piece.isEmpty()) break;
        bytes += piece;
        if (bytes.size() > TreeItems::MaxTextLength) return FALSE;
    }
    if (file.error() != QFileDevice::NoError) return FALSE;
    // Strict UTF-8: a broken or cut sequence refuses the file.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError()) return FALSE;
    text = CString(std::move(decoded));
    return TRUE;
}

BOOL TreeItems::ReadFromString(const CString& text, CNode& root)
{
    // Held apart first: `text` may live inside `root`.
    const CString input = text;
    root.Clear();
    root.SetName(CString());
    CNodeTextReader reader(input);
    while (std::unique_ptr<CNode> child = reader.ReadChild(root)) root.adoptChild(std::move(child), root.m_children.size());
    if (reader.Succeeded()) return TRUE;
    root.Clear();
    root.SetName(CString());
    return FALSE;
}

BOOL TreeItems::ReadFromFile(const CString& path, CNode& root)
{
    root.Clear();
    root.SetName(CString());
    CString text;
    if (!CNodeTextReader::ReadFile(path, text)) return FALSE;
    return ReadFromString(text, root);
}

// --- views ----------------------------------------------------------------------

namespace {
// Names are short and mostly of other lengths than the one looked for.
bool sameText(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
} // namespace

const CLeafView* CNodeView::FindLeaf(QStringView name, const CLeafView* after) const
{
    const CLeafView* end = m_leaves + m_leafCount;
    const CLeafView* from = m_leaves;
    if (after) {
        if (after < m_leaves || after >= end) return nullptr;
        from = after + 1;
    }
    for (const CLeafView* leaf = from; leaf < end; ++leaf)
        if (sameText(leaf->GetName(), name)) return leaf;
    return nullptr;
}

const CNodeView* CNodeView::FindChild(QStringView name, const CNodeView* after) const
{
    if (after && after->m_parent != this) return nullptr;
    for (const CNodeView* child = after ? after->m_next : m_firstChild; child; child = child->m_next)
        if (sameText(child->GetName(), name)) return child;
    return nullptr;
}

void CNodeView::CopyTo(CNode& node) const
{
    node.Clear();
    std::vector<std::pair<const CNodeView*, CNode*>> pending{{this, &node}};
    while (!pending.empty()) {
        const auto [from, into] = pending.back();
        pending.pop_back();
        into->SetName(CString(from->GetName().toString()));
        for (int i = 0; i < from->GetLeafCount(); ++i) {
            const CLeafView* leaf = from->GetLeaf(i);
            into->AddLeaf(CString(leaf->GetName().toString()), CString(leaf->GetValue().toString()));
        }
        for (const CNodeView* child = from->GetFirstChild(); child; child = from->GetNextChild(child))
            pending.emplace_back(child, into->AddChild(CString()));
    }
}
