#pragma once
// Node trees: a named node with leaves (name and value text) and child nodes,
// both kept in insertion order. Schemes, element data and project files are
// carried in them, so reading back exactly what was written (names, order,
// values) is the one property everything relies on.
//
// Text form (ours, read by our programs only, UTF-8, one item a line):
//   %NODETREE 1 <sep>       header: format version and the name/value separator
//   +<name>                 a node opens
//   .<name><sep><value>     a leaf of the open node
//   -                       the open node closes
// Lines are indented two spaces a level, the root by the level it was
// written at, or not at all (compact). In names and values '\\', control
// characters and line breaks are escaped ("\\\\", "\\n", "\\r", "\\t",
// "\\xHH;" for the other C0 and C1 controls and DEL, "\\uHHHH;" for a UTF-16 unit
// that is half of no pair, so that any CString survives UTF-8); in names the
// separator is escaped too ("\\xHH;" / "\\uHHHH;"), and a leading space as
// "\\s" (a space separator always). Leaves are written before the child
// nodes. The reader is strict: it takes only what the writer writes, each
// character in the one form the writer gives it, so every text it takes is
// written back unchanged (with the writer's options the text shows); anything
// else answers FALSE and leaves its output empty.

#include "platform/mfc/CString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CNode;

class CLeaf {
public:
    explicit CLeaf(const CString& name = CString(), const CString& value = CString());
    // A copy has name and value only; it belongs to no node.
    CLeaf(const CLeaf& other);
    CLeaf& operator=(const CLeaf& other); // name and value; the place in a node stays

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name);
    const CString& GetValue() const { return m_value; }
    void SetValue(const CString& value) { m_value = value; }
    void SetValue(int value);
    void SetValue(double value); // shortest text that reads back to the same double

    // Strict reading: the whole text must be the number, else the default.
    // NaN and infinities are never answered; they give the default.
    int GetIntValue(int def = 0) const;
    double GetDblValue(double def = 0.0) const;
    // Non-strict reading: the leading number of the text ("12.5 m" gives
    // 12.5, "7x" gives 7); no leading number gives the default.
    int GetIntValueLoose(int def = 0) const;
    double GetDblValueLoose(double def = 0.0) const;

    // A leaf of several values joined by the separator. Integers are written
    // "%i", doubles "%f"; a separator or '\\' inside a text value is escaped
    // with '\\' so that every value reads back unchanged. '\\' itself cannot
    // separate values and is taken as ':'.
    void InitSetValues(char16_t separator = u':');
    void SetFirstValue(const CString& value);
    void SetFirstValue(int value);
    void SetFirstValue(double value);
    void SetNextValue(const CString& value);
    void SetNextValue(int value);
    void SetNextValue(double value);
    void ExitSetValues();

    // Reads the values back in order; each getter answers FALSE when no value
    // is left (the output is then unchanged) or, for numbers, when the value
    // is not a number of that kind (the value is still passed over, so the
    // following ones keep their places). GetFirstValue starts again at the
    // first value; after InitGetValues, GetNextValue gives the first value too.
    void InitGetValues(char16_t separator = u':') const;
    BOOL GetFirstValue(CString& value) const;
    BOOL GetFirstValue(int& value) const;
    BOOL GetFirstValue(double& value) const;
    BOOL GetNextValue(CString& value) const;
    BOOL GetNextValue(int& value) const;
    BOOL GetNextValue(double& value) const;
    // Number of values when split by the separator. An empty value holds
    // none (GetFirstValue answers FALSE); "a:" holds "a" and "".
    int GetValueCount(char16_t separator = u':') const;
    // The first value when split by the separator, unescaped; empty for an
    // empty leaf. The reading cursor of Get*Value stays where it was.
    CString GetOnlyValue(char16_t separator = u':') const;

    bool operator==(const CLeaf& other) const { return m_name == other.m_name && m_value == other.m_value; }

private:
    friend class CNode;
    friend class CNodeTextReader;
    CString m_name;
    CString m_value;
    char16_t m_separator = u':';
    bool m_setFirst = true;       // the next Set*Value starts the list
    mutable int m_getPos = -1;    // read cursor of Get*Value, -1 = at the end
    mutable char16_t m_getSeparator = u':';
    CNode* m_parent = nullptr;
    int m_index = -1;             // position among the parent's leaves
};

class CNode {
public:
    explicit CNode(const CString& name = CString());
    CNode(const CNode& other);            // deep copy
    CNode& operator=(const CNode& other); // deep copy
    virtual ~CNode();

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name);
    CNode* GetParent() const { return m_parent; }

    // --- children -------------------------------------------------------------
    CNode* AddChild(const CString& name);
    // Takes ownership and answers the node. Refused with null, the node then
    // staying the caller's: null, a node that has a parent, this node or one
    // of its ancestors, and a node of a kind this tree does not hold (a plain
    // CNode into a CProNodeBase; AddChildCopy converts such a node).
    CNode* AddChild(CNode* node);
    // Deep copy of `node` made of this tree's kind of nodes.
    CNode* AddChildCopy(const CNode& node);
    CNode* InsertChild(int index, const CString& name); // index clamped to 0..count
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CNode* GetChild(int index) const;     // null outside 0..count-1
    CNode* GetFirstChild() const { return GetChild(0); }
    CNode* GetNextChild(const CNode* child) const; // null when `child` is not ours
    // First child of that name after `after` (null: from the start); with
    // `deep` the whole subtree is searched depth-first, in document order
    // (a node before its children), and `after` may be any node in it. An
    // `after` that is not in the searched range answers null.
    CNode* FindChild(const CString& name, const CNode* after = nullptr, bool deep = false) const;
    BOOL RemoveChild(CNode* child);       // deletes it
    CNode* DetachChild(CNode* child);     // hands it to the caller
    void RemoveAllChildren();

    // --- leaves ---------------------------------------------------------------
    // With `append` a new leaf is always added; without, an existing leaf of
    // that name gets the value (or a new one is added).
    CLeaf* AddLeaf(const CString& name, const CString& value, bool append = true);
    CLeaf* AddLeaf(const CString& name, const char* value, bool append = true);
    CLeaf* AddLeaf(const CString& name, int value, bool append = true);
    CLeaf* AddLeaf(const CString& name, double value, bool append = true);
    int GetLeafCount() const { return static_cast<int>(m_leaves.size()); }
    CLeaf* GetLeaf(int index) const;
    CLeaf* GetFirstLeaf() const { return GetLeaf(0); }
    CLeaf* GetNextLeaf(const CLeaf* leaf) const;
    // Likewise for leaves; deep: this node's leaves, then those of the
    // subtree's nodes in document order.
    CLeaf* FindLeaf(const CString& name, const CLeaf* after = nullptr, bool deep = false) const;
    BOOL RemoveLeaf(CLeaf* leaf);
    void RemoveAllLeaves();

    // Values of the first leaf of that name, or the default when it is
    // missing or (for numbers) not a number.
    CString GetStrValue(const CString& leafName, const CString& def = CString()) const;
    int GetIntValue(const CString& leafName, int def = 0) const;
    double GetDblValue(const CString& leafName, double def = 0.0) const;

    // Sets value `valueIndex` (1 the first) of the leaf `name` of the node at
    // `path` (child names joined by '\\'; empty: this node), the values
    // joined by `separator` as they are (no escaping: value 1 of a new leaf
    // is the text itself). Missing nodes, the leaf and the values before
    // the one set are made (empty values). Integers are written "%i",
    // doubles "%f". FALSE, nothing changed, for an empty name, an index below
    // 1 or a path with an empty child name.
    BOOL SetStrLeafValue(const CString& path, const CString& name, const CString& value, int valueIndex = 1,
                         char16_t separator = u':');
    BOOL SetIntLeafValue(const CString& path, const CString& name, int value, int valueIndex = 1,
                         char16_t separator = u':');
    BOOL SetDblLeafValue(const CString& path, const CString& name, double value, int valueIndex = 1,
                         char16_t separator = u':');

    void Clear(); // name stays; leaves and children go

    // Same names, leaves and children in the same order, recursively.
    bool operator==(const CNode& other) const;

    // --- text form --------------------------------------------------------------
    // append: add to `text` instead of replacing it; compact: no indentation;
    // terminate: end with a line break; level: indentation of the root;
    // separator: between a leaf's name and value (a printable character: not
    // '\\', no control character, no half of a surrogate pair). FALSE, with
    // `text` unchanged, for another separator, a level outside 0..MaxDepth, a
    // tree deeper than TreeItems::MaxDepth or a text over MaxTextLength: the
    // reader would refuse what was written.
    BOOL WriteToString(CString& text, bool append = false, bool compact = false, bool terminate = true,
                       int level = 0, char16_t separator = u':') const;
    // Written to a temporary file beside `path` and renamed into place; a
    // failed write keeps the old file. With `append` the text goes after the
    // file's present content.
    BOOL WriteToFile(const CString& path, bool append = false, bool compact = false, bool terminate = true,
                     int level = 0, char16_t separator = u':') const;

protected:
    // Children made while reading or by AddChild(name) come from here, so a
    // derived tree (the project-file node) gets nodes of its own kind.
    virtual CNode* CreateNode(const CString& name) const;
    // Whether `node` is of the kind CreateNode makes; AddChild(CNode*) refuses
    // other nodes so that derived trees may cast their children.
    virtual bool AcceptsChild(const CNode& node) const;

private:
    friend class TreeItems;
    friend class CLeaf;
    friend class CNodeTextReader;
    friend class CNodeTextWriter;
    CNode* adoptChild(std::unique_ptr<CNode> child, size_t index);
    CLeaf* appendLeaf(std::unique_ptr<CLeaf> leaf);
    void buildCopy(const CNode& other, const CNode& factory, std::vector<std::unique_ptr<CLeaf>>& leaves,
                   std::vector<std::unique_ptr<CNode>>& children);
    void takeContent(std::vector<std::unique_ptr<CLeaf>>& leaves, std::vector<std::unique_ptr<CNode>>& children);
    bool isOwnChild(const CNode* child) const;
    bool isOwnLeaf(const CLeaf* leaf) const;
    bool isInSubtree(const CNode* node) const;
    CNode* nextInDocument(const CNode* node) const;
    static void destroyChildren(std::vector<std::unique_ptr<CNode>>& nodes);
    void reindexChildren(size_t from);
    void reindexLeaves(size_t from);
    void copyFrom(const CNode& other);

    CString m_name;
    std::vector<std::unique_ptr<CLeaf>> m_leaves;
    std::vector<std::unique_ptr<CNode>> m_children;
    CNode* m_parent = nullptr;
    int m_index = -1;
};

// Reading the text form. The root read takes the place of `root`'s content
// and name; on FALSE `root` is left empty (no name, no leaves, no children).
// Children are made by `root`'s CreateNode, so a CProNodeBase reads into
// CProNodeBase nodes. Files are read as UTF-8 of at most MaxTextLength bytes.
class TreeItems {
public:
    static constexpr qsizetype MaxTextLength = 256 * 1024 * 1024; // UTF-16 units
    static constexpr int MaxDepth = 1000;

    static BOOL ReadFromString(const CString& text, CNode& root);
    static BOOL ReadFromFile(const CString& path, CNode& root);
};

// The node form inside the project file: attributes are the leaves, and
// every child is a CProNodeBase again.
class CProNodeBase : public CNode {
public:
    explicit CProNodeBase(const CString& name = CString()) : CNode(name) {}

    CLeaf* AddAttr(const CString& name, const CString& value) { return AddLeaf(name, value); }
    CLeaf* AddAttr(const CString& name, int value) { return AddLeaf(name, value); }
    CLeaf* AddAttr(const CString& name, double value) { return AddLeaf(name, value); }
    CLeaf* findAttr(const CString& name, const CLeaf* after = nullptr) const { return FindLeaf(name, after); }
    CProNodeBase* AddChild(const CString& name) { return static_cast<CProNodeBase*>(CNode::AddChild(name)); }
    // Takes ownership as CNode::AddChild(CNode*) does.
    CProNodeBase* AddChild(CProNodeBase* node) { return static_cast<CProNodeBase*>(CNode::AddChild(node)); }
    CProNodeBase* findChild(const CString& name, const CNode* after = nullptr) const
    {
        return static_cast<CProNodeBase*>(FindChild(name, after));
    }
    CProNodeBase* GetChild(int index) const { return static_cast<CProNodeBase*>(CNode::GetChild(index)); }

protected:
    CNode* CreateNode(const CString& name) const override { return new CProNodeBase(name); }
    bool AcceptsChild(const CNode& node) const override { return dynamic_cast<const CProNodeBase*>(&node) != nullptr; }
};
