#pragma once
// The text form of node trees (see Node.h) written piece by piece: a node can
// be opened (its name and leaves), whole subtrees written inside it, and it
// closed again. A large tree can so be built and written one subtree at a
// time, and the text is the same as CNode::WriteToString of the whole tree.
// Nodes and leaves can also be written directly, without a tree at all.

#include "platform/basekit/Node.h"

#include <QString>

#include <memory>
#include <string>

class CNodeTextWriter {
public:
    // compact, level and separator as in CNode::WriteToString; an unusable
    // separator or level makes every Finish answer FALSE.
    explicit CNodeTextWriter(bool compact = false, int level = 0, char16_t separator = u':');
    ~CNodeTextWriter();
    CNodeTextWriter(const CNodeTextWriter&) = delete;
    CNodeTextWriter& operator=(const CNodeTextWriter&) = delete;

    // The node's name and leaves; what is written next goes inside it.
    void Open(const CNode& node);
    // The node and its whole subtree, inside the open node (or as the root).
    void Write(const CNode& node);
    // Closes the node opened last.
    void Close();

    // Direct writing: a node opened by its name only (closed by Close), and
    // a leaf of the innermost open node. The text puts a node's leaves
    // before its children, so a leaf written after a child of the same node
    // (or with no node open) would make another tree: Finish then answers
    // FALSE.
    void Open(const CString& name);
    void WriteLeaf(const CString& name, QStringView value);

    // Units written so far, and room for `units` more at once: a caller
    // that can tell the size of what follows spares the growing buffer its
    // copies.
    qsizetype Size() const;
    void Reserve(qsizetype units);

    // The text written so far. FALSE, with `text` unchanged, when a node is
    // still open, nothing or more than one root was written, or the text would
    // be refused by the reader (too deep, too long; see WriteToString).
    // append: after `text`'s content; terminate: end with a line break.
    BOOL Finish(CString& text, bool append = false, bool terminate = true);
    // As CNode::WriteToFile.
    BOOL FinishToFile(const CString& path, bool append = false, bool terminate = true);

private:
    class Sink;
    // Called once or more for every line: hidden, so that the library calls
    // them directly rather than through its symbol table.
    [[gnu::visibility("hidden")]] bool canOpen();
    [[gnu::visibility("hidden")]] void writeOpen(const CString& name);
    [[gnu::visibility("hidden")]] void writeLeaf(const CString& name, QStringView value);
    [[gnu::visibility("hidden")]] void writeLine(int depth, char16_t kind);
    [[gnu::visibility("hidden")]] void writeHead(const CNode& node);
    [[gnu::visibility("hidden")]] void writeClose();
    bool finishText(QString& out, bool terminate);

    std::unique_ptr<Sink> m_sink;
    std::u16string m_spaces;
    bool m_compact;
    int m_level;
    char16_t m_separator;
    bool m_failed = false;
    int m_depth = 0; // nodes open
    bool m_hasChild = false; // the node opened last has a child already
    int m_roots = 0; // nodes written at the top
};
