#pragma once
// Base of the records that the drawing-variable store keeps as one value
// (the drawn scheme's extents, for example). The store asks the record to
// append its values to a chain as DXF groups, keeps those groups, and hands
// them back for reading as a chain of result types: points as RT3DPOINT,
// texts as RTSTR, 16-bit numbers and bools as RTSHORT, 32-bit numbers as
// RTLONG, 64-bit ones as RTINT64, reals as RTREAL.

#include "platform/mfc/Types.h"

struct resbuf;
class RESBUFCLASS;

class TorvekVarsContainer {
public:
    explicit TorvekVarsContainer(int version = 1, int readMode = 0) : m_nVersion(version), m_nReadMode(readMode) {}
    virtual ~TorvekVarsContainer() = default;

    // Takes the values from the chain; FALSE when it does not fit.
    virtual BOOL ReadFromResbuf(const resbuf* chain) = 0;
    // Appends the values as DXF groups; FALSE when there is nothing to keep.
    virtual BOOL WriteToResbuf(RESBUFCLASS& chain) const = 0;

    int m_nVersion;
    int m_nReadMode;
};
