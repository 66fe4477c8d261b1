#pragma once
// Leaf helpers of the node-tree readers and writers: single values, and
// leaves of several values joined by ':'. A missing or unreadable value
// leaves the field unchanged; numbers that are not finite are never taken.

#include "platform/basekit/Node.h"

#include <cmath>
#include <memory>
#include <limits>

namespace SgFilerIO::Values {

constexpr char16_t Separator = u':';

// The leaf's whole value as a number; false (value unchanged) when it is not
// one. The leaf answers its default for a text that is no number, so two
// different defaults tell that case apart.
inline bool ParseInt(const CLeaf& leaf, int& value)
{
    const int a = leaf.GetIntValue(0);
    if (a != leaf.GetIntValue(1)) return false;
    value = a;
    return true;
}

// NaN and infinities are never numbers here.
inline bool ParseDbl(const CLeaf& leaf, double& value)
{
    const double a = leaf.GetDblValue(0.0);
    if (a != leaf.GetDblValue(1.0) || !std::isfinite(a)) return false;
    value = a;
    return true;
}

inline bool GetInt(const CNode& node, const char* name, int& value)
{
    const CLeaf* leaf = node.FindLeaf(CString(name));
    return leaf && ParseInt(*leaf, value);
}

inline bool GetDbl(const CNode& node, const char* name, double& value)
{
    const CLeaf* leaf = node.FindLeaf(CString(name));
    return leaf && ParseDbl(*leaf, value);
}

inline bool GetStr(const CNode& node, const char* name, CString& value)
{
    const CLeaf* leaf = node.FindLeaf(CString(name));
    if (!leaf) return false;
    value = leaf->GetValue();
    return true;
}

// Writes the values of one leaf in order.
class Writer {
public:
    Writer(CNode& node, const char* name) : m_leaf(node.AddLeaf(CString(name), CString())) { m_leaf->InitSetValues(Separator); }
    ~Writer() { m_leaf->ExitSetValues(); }
    Writer& operator<<(int v)
    {
        m_leaf->SetNextValue(v);
        return *this;
    }
    Writer& operator<<(double v)
    {
        m_leaf->SetNextValue(v);
        return *this;
    }
    Writer& operator<<(const CString& v)
    {
        m_leaf->SetNextValue(v);
        return *this;
    }

private:
    CLeaf* m_leaf;
};

// Reads the values of one leaf in order; each getter answers false (the
// field unchanged) when no value is left or the value is not of that kind.
class Reader {
public:
    Reader(const CNode& node, const char* name) : m_leaf(node.FindLeaf(CString(name)))
    {
        if (m_leaf) m_leaf->InitGetValues(Separator);
    }
    explicit Reader(const CLeaf* leaf) : m_leaf(leaf)
    {
        if (m_leaf) m_leaf->InitGetValues(Separator);
    }
    explicit operator bool() const { return m_leaf != nullptr; }
    bool Int(int& v)
    {
        int x = 0;
        if (!next(x)) return false;
        v = x;
        return true;
    }
    bool Dbl(double& v)
    {
        double x = 0.0;
        if (!next(x)) return false;
        v = x;
        return true;
    }
    bool Str(CString& v)
    {
        CString x;
        if (!next(x)) return false;
        v = x;
        return true;
    }
    // Skips one value.
    bool Skip()
    {
        CString x;
        return next(x);
    }

private:
    template <typename T>
    bool next(T& x)
    {
        if (!m_leaf || m_done) return false;
        // A value that is unreadable still counts: the cursor moves on.
        CString text;
        const BOOL ok = m_first ? m_leaf->GetFirstValue(text) : m_leaf->GetNextValue(text);
        m_first = false;
        if (!ok) {
            m_done = true;
            return false;
        }
        return convert(text, x);
    }
    static bool convert(const CString& text, CString& x)
    {
        x = text;
        return true;
    }
    static bool convert(const CString& text, int& x) { return ParseInt(CLeaf(CString(), text), x); }
    static bool convert(const CString& text, double& x) { return ParseDbl(CLeaf(CString(), text), x); }

    const CLeaf* m_leaf;
    bool m_first = true;
    bool m_done = false;
};

// Hands the node to the parent; a node the parent refuses is deleted.
inline CNode* Adopt(CNode& parent, std::unique_ptr<CNode> child)
{
    CNode* added = parent.AddChild(child.get());
    if (added) child.release();
    return added;
}

inline void PutInt(CNode& node, const char* name, int value) { node.AddLeaf(CString(name), value); }
inline void PutDbl(CNode& node, const char* name, double value) { node.AddLeaf(CString(name), value); }
inline void PutStr(CNode& node, const char* name, const CString& value) { node.AddLeaf(CString(name), value); }

} // namespace SgFilerIO::Values
