#pragma once
// The text form of node trees (see Node.h) read one child at a time, so that
// a large text can be taken in and dropped piece by piece. It is the reader
// of TreeItems: as strict, and the same tree when every child is kept under
// its parent.

#include "platform/basekit/Node.h"

#include <QString>

#include <memory>

class CNodeView;

class CNodeTextReader {
public:
    explicit CNodeTextReader(const CString& text);
    ~CNodeTextReader();
    CNodeTextReader(const CNodeTextReader&) = delete;
    CNodeTextReader& operator=(const CNodeTextReader&) = delete;

    // Reads on to the end of the next child of `parent`: the root, or the
    // node opened last by OpenChild while it is open. The root's name and
    // the leaves of `parent` met on the way go into it (the root should be
    // empty at the first call); the child and its subtree come back, made
    // by `parent`'s kind of node, for the caller to keep or drop. Null once
    // `parent` closed, or at the first fault of the text.
    std::unique_ptr<CNode> ReadChild(CNode& parent);
    // As ReadChild, but the child comes back with its name only and stays
    // open: ReadChild(child) then gives its children one by one, its leaves
    // going into it on the way, until it closes (null). The caller keeps the
    // child alive until then.
    std::unique_ptr<CNode> OpenChild(CNode& parent);
    // As ReadChild, but the child comes back as a view (see NodeView.h),
    // which lives until the reader is called again or goes.
    const CNodeView* ReadChildView(CNode& parent);
    // Whether the whole text was read and is well formed; false as long as
    // children are left and after a fault.
    bool Succeeded() const;

    // The text of a file as TreeItems::ReadFromFile reads it: strict UTF-8 of
    // at most MaxTextLength bytes. FALSE (and `text` empty) otherwise.
    static BOOL ReadFile(const CString& path, CString& text);

private:
    class Parser;
    std::unique_ptr<Parser> m_parser;
};
