// Operations the issue "CAD interface adapter, rest" fills. Until then each
// answers failure (false, 0, an empty text, the handle text "0" for what
// would insert an object) or does nothing, and changes nothing.
#include "cadadapter/CadWrapperImpl.h"

// Component values, colours, highlighting, entity texts, extents, placement
// and moving: "CAD interface adapter, rest" fills them.
bool CadWrapperImpl::GetComponentValue(const CString&, int, void*) { return false; }
bool CadWrapperImpl::SetComponentValue(const CString&, int, void*) { return false; }
// No entity of our drawing model is a connected 3D object yet.
bool CadWrapperImpl::IsConnectedObject(const CString&) { return false; }
std::uint16_t CadWrapperImpl::GetEffectiveColorIndex(const CString&) { return 0; }
bool CadWrapperImpl::GetColorIndex(const CString&, int&) { return false; }
bool CadWrapperImpl::SetColorIndex(const CString&, const unsigned short*) { return false; }
int CadWrapperImpl::HighlightEntities(const CStringArray&, bool) { return 0; }
int CadWrapperImpl::HighlightEntity(const CString&) { return 0; }
int CadWrapperImpl::UnhighlightEntities(const CStringArray&) { return 0; }
int CadWrapperImpl::UnhighlightEntity(const CString&) { return 0; }
bool CadWrapperImpl::HasEntries(int, const CStringArray&) { return false; }
CString CadWrapperImpl::GetEntityVariable(int, const CString&, const CString&) { return CString(); }
CString CadWrapperImpl::GetManufacturer(const CString&) { return CString(); }
CString CadWrapperImpl::GetArticleNumber(const CString&) { return CString(); }
CString CadWrapperImpl::GetShortText(const CString&) { return CString(); }
bool CadWrapperImpl::GetExtents(const CString&, tvkBaseExtents&, CArray<tvkBaseExtents>&, bool) { return false; }
bool CadWrapperImpl::GetBlockPolylinePoints(const CString&, CArray<tvkBasePoint3d>&, bool, double, double)
{
    return false;
}
int CadWrapperImpl::MoveEntity(const CString&, const double*) { return 0; }
bool CadWrapperImpl::GetPlacement(CString, tvkBasePoint3d&, tvkBasePoint3d&, double&) { return false; }
bool CadWrapperImpl::GetRotatedXAxis(const double*, const double*, const double*, double*) { return false; }
// The world z-axis, so a caller never reads an unwritten result.
void CadWrapperImpl::GetZAxis(double result[3])
{
    result[0] = 0.0;
    result[1] = 0.0;
    result[2] = 1.0;
}

// Insertion, labels and line runs: "CAD interface adapter, rest" fills them.
bool CadWrapperImpl::DrawLines(const CString&, const CArray<tvkBasePoint3d>&, const CString&, const unsigned short*,
                               const double*)
{
    return false;
}
CString CadWrapperImpl::InsertBlock(int, const CString&, const CString&, const CString&, const tvkBasePlane3d&, int,
                                    double)
{
    return CString("0");
}
bool CadWrapperImpl::InsertPoint(const double*, const CString&, const unsigned short*, bool) { return false; }
CString CadWrapperImpl::InsertReducer(const CString&, const int*, const int*, const tvkBasePlane3d&,
                                      const unsigned short*, const double*)
{
    return CString("0");
}
CString CadWrapperImpl::InsertBlockOnPlane(const CString&, const CString&, const tvkBasePlane3d&, const double*)
{
    return CString("0");
}
CString CadWrapperImpl::CreateLabelBlock(bool, const CList<LabelLine>&, bool, CString) { return CString(); }
bool CadWrapperImpl::HasBlock(const CString&) { return false; }

// Reports: "CAD interface adapter, rest" fills them.
void CadWrapperImpl::EraseReports() {}
void CadWrapperImpl::InsertReportDrawing(const double*, const CString&) {}
void CadWrapperImpl::WriteReports(int, int, const CArray<NetReport*>&) {}

// Rooms and storeys: "CAD interface adapter, rest" fills them.
bool CadWrapperImpl::GetStoreyNames(CStringArray&) { return false; }
int CadWrapperImpl::CollectRooms(AirTerminalMap&, RoomMap&) { return 0; }
bool CadWrapperImpl::ReadRoomStamp(const CString&, CNode*&) { return false; }
bool CadWrapperImpl::WriteRoomStamp(const CString&, CNode*) { return false; }

// Catalogues and the 3D update: "CAD interface adapter, rest" fills them.
void CadWrapperImpl::GetCatalogues(CList<tvkCatalogEntry>&, const ACHAR*, bool, const ACHAR*) {}
void CadWrapperImpl::GetNetCatalogues(CList<tvkCatalogEntry>&, int, bool) {}
bool CadWrapperImpl::UpdatePipes3D(CPtrArray&) { return false; }
bool CadWrapperImpl::UpdateDucts3D(CPtrArray&) { return false; }
