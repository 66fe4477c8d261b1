/*
 * Reads a radiator from the leaves of its project node and copies it into the record of a scheme
 * symbol. The order of the leaves matters where two of them fill the same field: "Exp" comes
 * before "GD", which replaces the water content but supplies the type only if it is still empty.
 * After "GD" the water content is the total for the whole radiator.
 */
#include "scheme/model/CHeizkoerper.h"

#include "scheme/model/LeafValues.h"
#include "scheme/model/RadiatorRecord.h"

namespace {

void ReadProEl(const LeafValues& v, CHeizkoerper& r) { v.Int(2, r.Pin); }

void ReadExp(const LeafValues& v, CHeizkoerper& r)
{
    v.Text(1, r.Manufacturer);
    v.Text(2, r.Model);
    v.Text(3, r.Type);
    v.Dbl(4, r.WaterContent);
    v.Int(5, r.SectionCount);
}

void ReadGD(const LeafValues& v, CHeizkoerper& r)
{
    v.Int(4, r.ValueA);
    v.Int(5, r.Height);
    v.Int(6, r.Length);
    v.Int(7, r.Depth);
    v.Dbl(12, r.WaterContent);
    v.Dbl(13, r.ValueB);
    v.Dbl(14, r.ValueC);
    v.Int(15, r.SectionWidth);
    int extraLength = 0;
    // Added to the length from value 6, so 1000 and 200 give 1200. Value 58 further down replaces
    // this sum if it holds a number.
    if (v.Int(18, extraLength)) r.Length += extraLength;
    if (r.Type.IsEmpty()) v.Text(20, r.Type);
    v.Text(21, r.TextJ);
    v.Text(22, r.WaterContentUnit);
    v.Text(25, r.ConnectionCode);
    v.Text(26, r.TextK);
    v.Int(27, r.ValueM);
    v.Text(28, r.TextL);
    v.Int(29, r.ValueN);
    v.Dbl(32, r.MassFlow);
    v.Int(33, r.HeatOutput);
    v.IntLoose(58, r.Length);
    v.Dbl(61, r.ValueI);
    v.Dbl(62, r.ValueE);
    v.Dbl(63, r.ValueD);

    if (r.ValueI > 0.0 && r.ValueI < 1.0) r.Flag = 1;
    // Comes after all the reads because it needs the final length, section width and unit. The
    // result overwrites its own input, so it may run only once for each value read.
    r.WaterContent = ComputeWaterContent(r);
    r.ConnectionCode = RadiatorRecord::CompleteConnectionCode(r.ConnectionCode);
}

void ReadZetaDp(const LeafValues& v, CHeizkoerper& r)
{
    v.Dbl(1, r.ValueG);
    v.Dbl(2, r.ValueF);
    v.Int(3, r.ValueH);
}

void ReadCooling(const LeafValues& v, CHeizkoerper& r)
{
    v.Dbl(1, r.Cooling1);
    v.Dbl(2, r.Cooling2);
    v.Dbl(3, r.Cooling3);
    v.Int(4, r.CoolingInt1);
    v.Dbl(5, r.CoolingReal);
    v.Int(6, r.CoolingInt2);
    v.Dbl(7, r.Cooling4);
    v.Dbl(8, r.Cooling5);
    v.Dbl(9, r.Cooling6);
    if (v.Text(10, r.CoolingText)) r.CoolingText.Truncate(4);
}

void ReadRoom(const LeafValues& v, CHeizkoerper& r)
{
    v.Text(1, r.RoomNr);
    v.Text(2, r.RoomName);
    // The heating plug-in writes this value with "%f"; its leading number
    // is the temperature.
    v.IntLoose(3, r.RoomTemp);
}

} // namespace

double ComputeWaterContent(const CHeizkoerper& r)
{
    // A length of 2000 mm at 5 l per metre gives 10 l.
    if (r.WaterContentUnit == "M") return r.Length * r.WaterContent / 1000.0;
    // The integer division counts whole sections: 1050 / 100 gives 10. With a section width of 0
    // the value is returned as read.
    if (r.WaterContentUnit == "S" && r.SectionWidth != 0) return (r.Length / r.SectionWidth) * r.WaterContent;
    return r.WaterContent;
}

void ReadRadiatorData(const CNode& node, CHeizkoerper& r)
{
    if (const CLeaf* leaf = node.FindLeaf(CString("ProEl"))) ReadProEl(LeafValues(*leaf), r);
    if (const CLeaf* leaf = node.FindLeaf(CString("Exp"))) ReadExp(LeafValues(*leaf), r);
    if (const CLeaf* leaf = node.FindLeaf(CString("GD"))) ReadGD(LeafValues(*leaf), r);
    if (const CLeaf* leaf = node.FindLeaf(CString("zetaDp"))) ReadZetaDp(LeafValues(*leaf), r);
    if (const CLeaf* leaf = node.FindLeaf(CString("Kuehlwerte"))) ReadCooling(LeafValues(*leaf), r);
    if (const CLeaf* leaf = node.FindLeaf(CString("AnbSet"))) LeafValues(*leaf).Text(1, r.ConnectionSet);
    if (const CLeaf* leaf = node.FindLeaf(CString("hkVentil"))) r.Valve = leaf->GetValue();
    if (const CLeaf* leaf = node.FindLeaf(CString("hkRlv"))) r.ReturnFitting = leaf->GetValue();
    if (const CLeaf* leaf = node.FindLeaf(CString("Room"))) ReadRoom(LeafValues(*leaf), r);
}

void CopyHeizkoerperToRadiatorData(const CHeizkoerper& r, SG::tRadiatorData& data)
{
    namespace F = RadiatorRecord;
    F::Set(data, F::RoomNr, r.RoomNr, 15);
    F::Set(data, F::RoomName, r.RoomName, 63);
    // ReadRadiatorData does not fill the apartment, storey and building texts. The caller has to
    // set them before the copy, or they are passed on empty.
    F::Set(data, F::ApartmentNr, r.ApartmentNr, 15);
    F::Set(data, F::ApartmentName, r.ApartmentName, 63);
    F::Set(data, F::StoreyNr, r.StoreyNr, 15);
    F::Set(data, F::StoreyName, r.StoreyName, 63);
    F::Set(data, F::BuildingNr, r.BuildingNr, 15);
    F::Set(data, F::BuildingName, r.BuildingName, 63);
    F::Set(data, F::Manufacturer, r.Manufacturer, 63);
    F::Set(data, F::Type, r.Type, 63);
    F::Set(data, F::Model, r.Model, 63);
    F::Set(data, F::ConnectionCode, r.ConnectionCode, 4);
    data.RoomTemp = r.RoomTemp;
    data.HeatOutput = r.HeatOutput;
    data.Height = r.Height;
    data.Depth = r.Depth;
    data.Length = r.Length;
    data.SectionCount = r.SectionCount;
    data.MassFlow = r.MassFlow;
    data.WaterContent = r.WaterContent;
}
