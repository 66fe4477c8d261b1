/*
 * Keeps the medium groups in one vector and answers lookups by scanning it from the front, so
 * registration order decides which match wins. A group has to be added before its attributes,
 * because AddAttribute looks the group up by key and gives up when it is missing. All callers of
 * GetInstance share the same contents.
 */
#include "platform/netkit/CMediumGroups.h"

#include <algorithm>

CMediumGroups& CMediumGroups::GetInstance()
{
    static CMediumGroups registry;
    return registry;
}

bool CMediumGroups::Group::hasAttribute(const CString& abbreviation) const
{
    return std::any_of(attributes.begin(), attributes.end(),
                       [&](const Attribute& a) { return a.abbreviation == abbreviation; });
}

bool CMediumGroups::Group::hasCode(const CString& code) const
{
    return std::any_of(attributes.begin(), attributes.end(), [&](const Attribute& a) {
        return std::find(a.codes.begin(), a.codes.end(), code) != a.codes.end();
    });
}

CMediumGroups::Group* CMediumGroups::find(const CString& key)
{
    auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& g) { return g.key == key; });
    // The pointer leads into the vector, so adding or removing a group can invalidate it; use it
    // at once and do not keep it.
    return it == m_groups.end() ? nullptr : &*it;
}

const CMediumGroups::Group* CMediumGroups::find(const CString& key) const
{
    return const_cast<CMediumGroups*>(this)->find(key);
}

int CMediumGroups::FindGroup(CString& key, const CString& attribute, const CString& code) const
{
    for (const Group& g : m_groups) {
        // An empty part filters nothing, so with all three empty the first registered group
        // matches.
        if (!key.IsEmpty() && g.key != key) continue;
        if (!attribute.IsEmpty() && !g.hasAttribute(attribute)) continue;
        if (!code.IsEmpty() && !g.hasCode(code)) continue;
        key = g.key;
        return 1;
    }
    return 0;
}

void CMediumGroups::AddGroup(const CString& key, const CString& displayName, const CString& trade)
{
    if (find(key)) return;
    m_groups.push_back(Group{key, displayName, trade, {}});
}

void CMediumGroups::AddAttribute(const CString& groupKey, const CString& abbreviation, const CString& displayName,
                                 const CString& lineCodes)
{
    Group* g = find(groupKey);
    if (!g || g->hasAttribute(abbreviation)) return;
    Attribute a{abbreviation, displayName, {}};
    int start = 0;
    // "A;;B" gives A from positions 0 to 1, drops the empty item at 2, then takes B up to the
    // length 4; start becomes 5 and the loop ends.
    while (start < lineCodes.GetLength()) {
        int end = lineCodes.Find(u';', start);
        if (end < 0) end = lineCodes.GetLength();
        if (end > start) a.codes.push_back(lineCodes.Mid(start, end - start));
        start = end + 1;
    }
    g->attributes.push_back(std::move(a));
}

void CMediumGroups::RemoveGroup(const CString& key)
{
    std::erase_if(m_groups, [&](const Group& g) { return g.key == key; });
}

int CMediumGroups::GetMediums(const CString& groupKey, const CString& attribute, CStringArray& codes) const
{
    codes.RemoveAll();
    const Group* g = find(groupKey);
    if (!g) return 0;
    for (const Attribute& a : g->attributes) {
        if (a.abbreviation != attribute) continue;
        for (const CString& c : a.codes) codes.Add(c);
        // An attribute without codes still counts as found: the result is 1 with an empty array.
        return 1;
    }
    if (!attribute.IsEmpty() && g->hasCode(attribute)) {
        codes.Add(attribute);
        return 1;
    }
    return 0;
}

int CMediumGroups::GetTrade(const CString& groupKey, CString& trade) const
{
    const Group* g = find(groupKey);
    trade = g ? g->trade : CString();
    return g ? 1 : 0;
}
