#pragma once
// CArrayEx: the array template every record list of the program uses. It is
// CArray with a growth step chosen per list; a bad index throws
// CInvalidArgException.

#include "platform/mfc/CArray.h"

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArrayEx : public CArray<TYPE, ARG_TYPE> {
public:
    CArrayEx() = default;
    explicit CArrayEx(INT_PTR growBy) { this->m_growBy = growBy; }

    void SetGrowBy(INT_PTR growBy) { this->m_growBy = growBy; }
    INT_PTR GetGrowBy() const { return this->m_growBy; }

    // Index of the first element equal to `e`, -1 when there is none.
    INT_PTR Find(ARG_TYPE e) const
    {
        for (INT_PTR i = 0; i < this->GetSize(); ++i)
            if (this->m_data[static_cast<size_t>(i)] == e) return i;
        return -1;
    }
};
