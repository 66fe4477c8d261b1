#pragma once
// The ids a fittings run looks up by name (its layers, its linetypes). A
// run names a few of them, each through the lines' shared copy of the name
// (the lines of one layer share one), so the first names sit in a short
// list that is read by that copy first and by the text second, which reads
// faster than a map's comparisons of whole texts. Further names go to a map.

#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

#include <map>
#include <utility>
#include <vector>

namespace Fittings {

class IdsByName {
public:
    // The id of the name, read by read() the first time the name is asked.
    template <class Read>
    AcDbObjectId Of(const CString& name, Read read)
    {
        for (const auto& [known, id] : m_few)
            if (known.GetString() == name.GetString() && known.GetLength() == name.GetLength()) return id;
        for (const auto& [known, id] : m_few)
            if (known == name) return id;
        if (!m_more.empty()) {
            const auto found = m_more.find(name);
            if (found != m_more.end()) return found->second;
        }
        const AcDbObjectId id = read();
        if (m_few.size() < kFew) m_few.emplace_back(name, id);
        else m_more.emplace(name, id);
        return id;
    }
    void clear()
    {
        m_few.clear();
        m_more.clear();
    }

private:
    static constexpr size_t kFew = 16;
    std::vector<std::pair<CString, AcDbObjectId>> m_few;
    std::map<CString, AcDbObjectId> m_more;
};

} // namespace Fittings
