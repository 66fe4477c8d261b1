/*
 * Fills the drawing parameters from stored variables and turns them into a block name. The
 * constructor reads the options, while the radiator's record comes from elsewhere, such as
 * LoadRadiatorRecord. BuildRadiatorBlockName joins view, size, codes and options into the text
 * under which a finished block is found again. Fill and armatures are part of that text because
 * they change what the block contains.
 */
#include "scheme/cadtools/RadiatorDrawParams.h"

#include "scheme/model/RadiatorRecord.h"
#include "scheme/model/module/SchemeUiVars.h"

#include "platform/cadkit/TORVEKVARS.h"
#include "platform/mfc/HashKey.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The module's store, or one over the working drawing.
class Store {
public:
    // A private store is made just when the module has none, so both operators below have
    // something to refer to.
    Store() : m_own(g_pVarStore ? nullptr : std::make_unique<TORVEKVARS>()) {}
    TORVEKVARS& operator*() const { return m_own ? *m_own : *g_pVarStore; }
    TORVEKVARS* operator->() const { return &**this; }

private:
    std::unique_ptr<TORVEKVARS> m_own;
};

// Halves go up: 54.96 becomes 550.1 before the floor and 55.0 after it, and -0.25 becomes -0.2.
double RoundedToTenth(double v) { return std::floor(v * 10.0 + 0.5) / 10.0; }

} // namespace

tRadiatorDrawParams::tRadiatorDrawParams()
{
    const Store vars;
    DrawingType = vars->getInt(CString(u"MODB_ZEICHNUNGSTYP"), kVarSaveAsDeclared, 1);
    ReturnTemperature = RoundedToTenth(vars->getDouble(CString(u"RLTEMP"), kVarSaveAsDeclared, 0.0));
    FlowTemperature = RoundedToTenth(vars->getDouble(CString(u"VLTEMP"), kVarSaveAsDeclared, 0.0));
    DrawingUnit = vars->getDouble(CString(u"ZEICHNUNGSEINHEIT"), kVarSaveAsDeclared, 1.0);
    const double blockAReal = 2.5;
    const std::int32_t blockAInt = 2;
    // memcpy writes at byte offsets without needing alignment; the remaining bytes keep the zeros
    // of the member initialiser.
    std::memcpy(BlockA + 24, &blockAReal, sizeof blockAReal);
    std::memcpy(BlockA + 32, &blockAInt, sizeof blockAInt);
    DrawValve = vars->getInt(CString(u"HK_DRAW_VALVE"), kVarSaveApplication, 0);
    Fill = vars->getInt(CString(u"HK_FUELLEN"), kVarSaveApplication, 0);
    EqualSize = vars->getInt(CString(u"HK_EQUALSIZE"), kVarSaveApplication, 0);
    FillColour = vars->getInt(CString(u"HK_FILLCOLOR"), kVarSaveApplication, 0);
    // The flag must be taken before the type is overwritten, since 3 and 4 both end as 1 here.
    Isometric = DrawingType == 3 || DrawingType == 4 ? 1 : 0;
    if (Isometric) DrawingType = 1;
}

CString tRadiatorDrawParams::ConnectionCode() const
{
    return RadiatorRecord::Get(Record, RadiatorRecord::ConnectionCode);
}

// The second code: 8 wide characters at offset 72 of block B, ending with
// a zero inside them.
CString tRadiatorDrawParams::SecondConnectionCode() const { return GetWideText(BlockB, tWideField{72, 8}); }

void tRadiatorDrawParams::SetSecondConnectionCode(const CString& code)
{
    // The limit of 7 is one below the field width of 8, which leaves room for the closing zero.
    SetWideText(BlockB, tWideField{72, 8}, code, 7);
}

CString BuildRadiatorBlockName(const tRadiatorDrawParams& params, CString& out, bool withCode, bool withSecondCode)
{
    const int type = params.DrawingType;
    const char16_t* prefix = type == 2 ? u"HK" : (type == 1 || type == 4 ? u"V_HK" : (type == 0 ? u"O_HK" : u""));
    int height = params.Record.Height;
    int length = params.Record.Length;
    // These are the sizes viewSize draws with, so front views of equal depth can share one block
    // whatever their real size.
    if ((type == 1 || type == 4) && params.EqualSize) {
        length = 1000;
        height = 700;
    }
    // Type 1 with height 600, length 1200 and depth 100 gives "V_HK_0600_1200_100"; the widths are
    // minimums, so longer numbers are not cut.
    out.Format(u"%s_%04d_%04d_%03d", CString(prefix), height, length, static_cast<int>(params.Record.Depth));
    const CString code = params.ConnectionCode();
    if (withCode) out.AppendFormat(u"_%s", code);
    if (withSecondCode) {
        const CString second = params.SecondConnectionCode();
        // With the code "AB", a second code "GH" is added, while "ABO" is not, because its first
        // two letters are the same.
        if (second.GetLength() >= 2 && second.Left(2) != code.Left(2)) out.AppendFormat(u"_%s", second);
    }
    if (params.Fill) out.AppendFormat(u"_F%i", params.FillColour);
    if (params.DrawValve) {
        const Store vars;
        auto hashOf = [&](const char16_t* name) {
            // The armature file names go in as a hash reduced to 0 to 936, which keeps the suffix
            // short.
            return HashKey(vars->getString(CString(name), kVarSaveApplication));
        };
        if (params.Pump)
            out.AppendFormat(u"_P%i", static_cast<int>((hashOf(u"HK_PUMP_BLOCK") + hashOf(u"HK_PREVENTER_BLOCK")) % 937u));
        else
            out.AppendFormat(u"_V%i", static_cast<int>(hashOf(u"HK_VALVE_BLOCK") % 937u));
    }
    return out;
}
