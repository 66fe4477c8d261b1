/*
 * Fills a floor-heating distributor from the numbered values of its project leaves and copies it
 * into the manifold record of a scheme symbol. A leaf that is absent is skipped, so a distributor
 * that is reused keeps its earlier values there.
 */
#include "scheme/model/CFBHVerteiler.h"

#include "scheme/model/LeafValues.h"

#include <algorithm>
#include <climits>

void ReadFHManifoldData(const CNode& node, CFBHVerteiler& d)
{
    if (const CLeaf* leaf = node.FindLeaf(CString("ProEl"))) {
        const LeafValues v(*leaf);
        v.Int(1, d.Number);
        v.Int(2, d.Pin);
        v.Text(4, d.Name);
    }
    if (const CLeaf* leaf = node.FindLeaf(CString("GD2"))) LeafValues(*leaf).Dbl(1, d.Extra);
    if (const CLeaf* leaf = node.FindLeaf(CString("Exp"))) {
        const LeafValues v(*leaf);
        v.Dbl(1, d.MassFlow);
        double mbar = 0.0;
        // 1 mbar is 100 Pa, so 250 mbar becomes 25000. The local variable keeps a failed read from
        // scaling the value already stored.
        if (v.Dbl(2, mbar)) d.PressureLoss = mbar * 100.0;
        v.Int(3, d.CircuitCount);
        v.Dbl(4, d.HeatOutput);
        v.Dbl(8, d.WaterContent);
    }
}

void CopyFBHVerteilerToManifoldData(const CFBHVerteiler& d, SG::tFHManifoldData& data)
{
    SG::TextToEightBitField(CString::Formatted(CString("%d"), d.Number), data.Number, sizeof data.Number);
    SG::SetManifoldDataName(data, d.Name);
    data.Valid = 1;
    data.MassFlow = d.MassFlow;
    data.PressureLoss = d.PressureLoss;
    data.CircuitCount = d.CircuitCount;
    data.HeatOutput = d.HeatOutput;
    data.WaterContent = d.WaterContent;
    // A count from a damaged project must not overflow.
    data.ConnectionCount = static_cast<int>(std::clamp<long long>(2LL * d.CircuitCount, INT_MIN, INT_MAX));
}
