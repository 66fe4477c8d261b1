// The hydraulic group on a branch of the heating main manifold: shut-off
// valves, the mixing or regulating valve, pump, check valve and dirt
// separator, each joined to the part before it.

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/EntityFunctions.h"
#include "scheme/drawing/ManifoldParts.h"
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgAttrConn.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgSymbolState.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/DataFolders.h"

#include "platform/arx/AcDb.h"
#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbObject.h"
#include "platform/cadkit/BlockLoad.h"

#include <cmath>
#include <cstring>

namespace {

// Draws the hydraulic group on one of a socket's two branches, block by block along the branch
// line, and then the pipe that remains up to the line's end. GetHydraulics settles which parts are
// wanted, and DrawHydraulics walks a point up the line and hands each position to AddPart. Both
// methods share LastRun and the branch's Current, the outlet from which the next joining line
// starts. Run 0 has to be drawn before run 1, because run 1 joins its tee or valve to the
// ValveBlock that run 0 stored.
constexpr int kColourByLayer = 256;
constexpr double kHalfPi = 1.5707963267948966;


// Where the block reference's connection attribute of that tag stands.
bool AttributePoint(const AcDbObjectId& blockRef, const char16_t* tag, AcGePoint3d& out)
{
    // The attribute's id is required by the call but dropped; callers need only the position.
    AcDbObjectId attribute;
    return FindAttributePositionOfBlockRef(attribute, out, blockRef, tag) != FALSE;
}

} // namespace

// A valid riser group takes precedence over a tank, and its first riser, From, decides for the
// whole group. A tank without data of its own falls back on default tank data; a socket with
// neither keeps the initial values of tHydraulics.
CSgManifoldSocketHeating::tHydraulics CSgManifoldSocketHeating::GetHydraulics() const
{
    tHydraulics h;
    if (StrangGroup.IsValid() && Drawing) {
        const SG::tStrangDataHZ& hz = Drawing->GetFiler()->GetStrangData(StrangGroup.From).HZ;
        h.ControlValveType = hz.ControlValveType;
        h.PumpMedium = hz.PumpMedium;
        h.Filter = hz.Filter;
        h.VLTemp = hz.VLTemp;
        h.RLTemp = hz.RLTemp;
    } else if (Symbol && Symbol->Is(SG::eSymHotWaterTank)) {
        const SG::tHotWaterTankData defaults;
        const SG::tHotWaterTankData* tank = Symbol->FindHotWaterTankData();
        h.ControlValveType = (tank ? *tank : defaults).TankValve;
        h.PumpMedium = (tank ? *tank : defaults).TankPump;
        h.Filter = 0;
    }
    return h;
}

// Temperatures go in as kelvin, so 70 becomes 343.15. The four doubles fill bytes 0 to 31 and the
// int bytes 32 to 35; the clearing beforehand keeps the last four bytes at zero.
void CSgManifoldSocketHeating::MixingValveRecord(double flow, double back, unsigned char (&out)[40])
{
    std::memset(out, 0, sizeof out);
    const double values[4] = {flow + 273.15, back + 273.15, 0.3, 0.0};
    const int last = -1;
    std::memcpy(out, values, sizeof values);
    std::memcpy(out + sizeof values, &last, sizeof last);
}

// The branch comes from LastRun, not from a parameter, so DrawHydraulics must set LastRun first.
// Current is passed by reference, and each joined part therefore moves the branch's own outlet on.
AcDbObjectId& CSgManifoldSocketHeating::AddPart(AcDbObjectId& out, const AcGePoint3d& at, double rotation,
                                                const wchar_t* blockName, double scaleFactor)
{
    out.setNull();
    if (!Drawing || LastRun < 0 || LastRun > 1) return out;
    tBranch& branch = Branches[LastRun];
    const SgDraw::tManifoldLine line{*Drawing, branch.Parts, branch.Current, branch.BranchLine, branch.Chain.Medium,
                                     Section};
    return SgDraw::AddManifoldPart(line, out, at, rotation, blockName, scaleFactor);
}

void CSgManifoldSocketHeating::DrawHydraulics(SG::tSymbol& /*manifold*/, int run)
{
    if (!Drawing || run < 0 || run > 1) return;
    tBranch& branch = Branches[run];
    if (branch.BranchLine.start.isEqualTo(branch.BranchLine.end)) return;
    CSgDrawing::tState& st = Drawing->State();
    const double u = st.DrawingUnit;
    const tHydraulics h = GetHydraulics();
    LastRun = run;
    AcGePoint3d p = branch.BranchLine.start;
    // Run 0 begins 300 units above the line's start and run 1 at 200, which staggers the parts of
    // the two branches.
    p.y += (1 - run) * 100.0 * u + 200.0 * u;
    const double y0 = p.y;
    AcDbObjectId id;
    if (h.ControlValveType < 2) AddPart(id, p, kHalfPi, L"H_701", 1.0);
    // Counts only parts beyond the first shut-off valve; the closing valve depends on it.
    bool added = false;
    if (run == 0) {
        p.y += 250.0 * u;
        if (h.ControlValveType == 1) {
            const CString folder = GetStandardDataFolder() + CString(u"Hydraulics\\");
            // Both block definitions are loaded first, since the inserts below refer to them by
            // name.
            BlockDefLoad(folder + CString(u"H_MIXERVALVE_Armatur.dwg"), CString());
            BlockDefLoad(folder + CString(u"H_MIXER_Motor.dwg"), CString());
            if (!AddPart(branch.ValveBlock, p, 0.0, L"H_MIXERVALVE_Armatur", 1.0).isNull()) {
                added = true;
                AcDbObjectId motor;
                // The motor sits on the valve's point but bypasses AddPart, so it is no part of
                // the branch and leaves the current outlet alone.
                Drawing->InsertBlockAt(motor, p, 0.0, branch.Chain.Medium, CString(u"H_MIXER_Motor"), 0, 1.0);
                unsigned char record[40];
                MixingValveRecord(h.VLTemp, h.RLTemp, record);
                CSgDrawing::WriteStandardComponentXData(branch.ValveBlock, AcDbObjectId::kNull, record, 40);
            }
        } else if (h.ControlValveType == 2) {
            // AddPart stands left of the || so that it runs even when added is already true.
            added = !AddPart(branch.ValveBlock, p, kHalfPi, L"H_701", 1.0).isNull() || added;
        }
        // The point moves on whether or not a part was placed, which gives each kind of part a
        // fixed slot. From a start at 0 with unit 1: first valve 300, mixing valve 550, pump 850,
        // H_731 1100, closing valve 1350.
        p.y += 300.0 * u;
        if (h.PumpMedium == 1) added = !AddPart(id, p, kHalfPi, L"H_PUMP2", 1.0).isNull() || added;
        p.y += 250.0 * u;
        if (h.PumpMedium == 1) added = !AddPart(id, p, kHalfPi, L"H_731", 1.0).isNull() || added;
        if (added) {
            p.y += 250.0 * u;
            AddPart(id, p, kHalfPi, L"H_701", 1.0);
        }
    } else {
        if (h.ControlValveType == 1) {
            BlockDefLoad(st.FittingsFolder + CString(u"FIT_T.dwg"), CString());
            AcDbObjectId tee;
            if (!AddPart(tee, AcGePoint3d(p.x, p.y + 250.0 * u, p.z), kHalfPi, L"FIT_T", 1.0).isNull()) {
                added = true;
                AcGePoint3d p3, p2;
                // P3 belongs to the mixing valve of run 0; if either point is not found, the tee
                // stays without the cross line.
                if (AttributePoint(Branches[0].ValveBlock, u"P3", p3) && AttributePoint(tee, u"P2", p2)) {
                    tLineSeg(p3, p2).Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
                    AcDbEntity* entity = nullptr;
                    if (acdbOpenObject(entity, tee, AcDb::kForWrite) == Acad::eOk) {
                        entity->setLayer(st.CurrentLayer);
                        entity->close();
                    }
                }
            }
        } else if (h.ControlValveType == 2) {
            p.y += 250.0 * u;
            AcDbObjectId strv;
            if (!AddPart(strv, p, kHalfPi, L"H_STRV", 1.0).isNull()) {
                added = true;
                Drawing->LinkSymbolBlocks(Branches[0].ValveBlock, strv, FALSE);
            }
        }
        if (h.ControlValveType == 0 && h.PumpMedium != 2) p.y += 250.0 * u;
        if (h.PumpMedium == 2) {
            p.y += 250.0 * u;
            added = !AddPart(id, p, kHalfPi, L"H_731", 1.0).isNull() || added;
            p.y += 300.0 * u;
            added = !AddPart(id, p, -kHalfPi, L"H_PUMP2", 1.0).isNull() || added;
        } else {
            p.y += 300.0 * u;
        }
        if (h.Filter) {
            p.y += 250.0 * u;
            added = !AddPart(id, p, kHalfPi, L"H_SF", 1.0).isNull() || added;
        }
        // Run 0 covers 800 units from its first to its last slot (250 + 300 + 250). With the same
        // minimum here, a short run 1 closes at 200 + 800 + 250 = 1250, keeping the 100 unit
        // stagger to 1350.
        if (p.y - y0 < 800.0 * u) p.y = y0 + 800.0 * u;
        if (added) {
            p.y += 250.0 * u;
            AddPart(id, p, kHalfPi, L"H_701", 1.0);
        }
    }
    // The rest of the branch: from the last part's outlet, or all of it.
    if (branch.Current) {
        // Seg was set by AddManifoldPart to run from the last outlet to the line's end, so only
        // the stretch behind the parts is drawn.
        branch.Current->Seg.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
        branch.Current->Connected = 1;
    } else {
        branch.BranchLine.Draw(kColourByLayer, AcDb::kLnWtByLayer, st.CurrentLayer);
    }
}
