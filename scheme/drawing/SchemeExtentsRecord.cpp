/*
 * Moves the scheme extents between the bound structure and a chain of result buffers. Reading
 * fills a copy and writes it back only after the whole chain has matched, and writing emits the
 * same sequence, so both must change together.
 */
#include "scheme/drawing/SchemeExtentsRecord.h"

#include "platform/arx/ResBuf.h"
#include "platform/arx/base/AcGePoint3d.h"
#include "platform/cadkit/RESBUFCLASS.h"

#include <cmath>

namespace {
bool ReadPoint(const resbuf*& rb, SG::tPoint3& out)
{
    // The chain pointer moves on only after success.
    if (!rb || rb->restype != RT3DPOINT) return false;
    const double* p = rb->resval.rpoint;
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
    out = {p[0], p[1], p[2]};
    rb = rb->rbnext;
    return true;
}

AcGePoint3d ToPoint(const SG::tPoint3& p) { return AcGePoint3d(p.X, p.Y, p.Z); }
} // namespace

BOOL SchemeExtentsRecord::ReadFromResbuf(const resbuf* rb)
{
    // Starting from a copy carries the fields outside the chain through unchanged.
    SG::tSchemeExtents read = m_extents;
    if (!ReadPoint(rb, read.Extents.Min) || !ReadPoint(rb, read.Extents.Max)) return FALSE;
    if (!rb || rb->restype != RTSTR) return FALSE;
    read.Text = rb->resval.rstring ? CString(rb->resval.rstring) : CString();
    rb = rb->rbnext;
    if (!rb || rb->restype != RTSHORT) return FALSE;
    read.Flag = rb->resval.rint;
    rb = rb->rbnext;
    // A buffer left over after the last point also fails the read.
    if (!ReadPoint(rb, read.Point) || rb) return FALSE;
    m_extents = read;
    return TRUE;
}

BOOL SchemeExtentsRecord::WriteToResbuf(RESBUFCLASS& chain) const
{
    chain.Add(10, ToPoint(m_extents.Extents.Min));
    chain.Add(10, ToPoint(m_extents.Extents.Max));
    chain.Add(300, m_extents.Text);
    chain.Add(290, m_extents.Flag);
    chain.Add(10, ToPoint(m_extents.Point));
    return TRUE;
}
