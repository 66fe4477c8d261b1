// The drawing-variable operations on the module's store, the drawing unit
// and the drawing type. Save types are passed through; the store follows
// the save-type rules every module shares.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/AdapterModule.h"
#include "cadadapter/ObjectAccess.h"
#include "platform/cadkit/TORVEKVARS.h"

namespace {

// Drawing units per millimetre; kept across drawings until the next reread.
double g_drawingUnit = 1.0;

// The object an entity variant addresses: the drawing for an empty handle
// text, else the live object it names. False for a text that names none, so
// a stale handle never reaches the drawing's own variable of that name.
bool EntityTarget(const CString& handle, AcDbObjectId& id)
{
    id = AcDbObjectId::kNull;
    if (handle.IsEmpty()) return true;
    id = Adapter::ToId(handle);
    return !id.isNull();
}

TORVEKVARS* Store() { return AdapterModule::VarStore(); }

} // namespace

int CadWrapperImpl::GetEntityVarString(int, CString name, CString& value, VarSaveType saveType, const CString& handle)
{
    AcDbObjectId id;
    if (!Store() || !EntityTarget(handle, id)) return 0;
    return Store()->get(name, value, saveType, id);
}

int CadWrapperImpl::GetVarString(int, CString name, CString& value, VarSaveType saveType)
{
    return Store() ? Store()->get(name, value, saveType) : 0;
}

int CadWrapperImpl::GetVarInt(int, CString name, int& value, VarSaveType saveType)
{
    return Store() ? Store()->get(name, value, saveType) : 0;
}

int CadWrapperImpl::GetVarDouble(int, CString name, double& value, VarSaveType saveType)
{
    return Store() ? Store()->get(name, value, saveType) : 0;
}

int CadWrapperImpl::SetEntityVarString(int, CString name, CString value, VarSaveType saveType, const CString& handle)
{
    AcDbObjectId id;
    if (!Store() || !EntityTarget(handle, id)) return 0;
    return Store()->set(name, value, saveType, 1, id);
}

int CadWrapperImpl::SetVarString(int, CString name, CString value, VarSaveType saveType)
{
    return Store() ? Store()->set(name, value, saveType, 0) : 0;
}

int CadWrapperImpl::SetVarInt(int, CString name, int value, VarSaveType saveType)
{
    return Store() ? Store()->set(name, value, saveType) : 0;
}

int CadWrapperImpl::SetVarDouble(int, CString name, double value, VarSaveType saveType)
{
    return Store() ? Store()->set(name, value, saveType) : 0;
}

int CadWrapperImpl::MakeEntityVarString(int, CString name, CString value, VarSaveType saveType, const CString& handle)
{
    AcDbObjectId id;
    if (!Store() || !EntityTarget(handle, id)) return 0;
    return Store()->make(name, value, saveType, id);
}

int CadWrapperImpl::MakeVarString(int, CString name, CString value, VarSaveType saveType)
{
    return Store() ? Store()->make(name, value, saveType) : 0;
}

int CadWrapperImpl::MakeVarInt(int, CString name, int value, VarSaveType saveType)
{
    return Store() ? Store()->make(name, value, saveType) : 0;
}

int CadWrapperImpl::MakeVarDouble(int, CString name, double value, VarSaveType saveType)
{
    return Store() ? Store()->make(name, value, saveType) : 0;
}

int CadWrapperImpl::MakeSetEntityVarString(int, CString name, CString value, VarSaveType saveType,
                                           const CString& handle)
{
    AcDbObjectId id;
    if (!Store() || !EntityTarget(handle, id)) return 0;
    return Store()->make_set(name, value, saveType, id);
}

int CadWrapperImpl::MakeSetVarString(int, CString name, CString value, VarSaveType saveType)
{
    return Store() ? Store()->make_set(name, value, saveType) : 0;
}

int CadWrapperImpl::MakeSetVarInt(int, CString name, int value, VarSaveType saveType)
{
    return Store() ? Store()->make_set(name, value, saveType) : 0;
}

int CadWrapperImpl::MakeSetVarDouble(int, CString name, double value, VarSaveType saveType)
{
    return Store() ? Store()->make_set(name, value, saveType) : 0;
}

double CadWrapperImpl::GetDrawingUnit(bool reread)
{
    if (!Adapter::WorkingDatabase()) return 1.0;
    if (reread && GetVarDouble(0, CString("ZEICHNUNGSEINHEIT"), g_drawingUnit, kVarSaveDrawing) == 0) {
        // A drawing without a unit gets the default, never the last
        // drawing's unit.
        g_drawingUnit = 1.0;
        MakeVarDouble(0, CString("ZEICHNUNGSEINHEIT"), g_drawingUnit, kVarSaveDrawing);
    }
    return g_drawingUnit;
}

int CadWrapperImpl::GetDrawingType()
{
    int type = 1;
    if (GetVarInt(0, CString("MODB_ZEICHNUNGSTYP"), type, kVarSaveAsDeclared) == 0) return 1;
    return type;
}

bool CadWrapperImpl::IsDrawingTypeTwo() { return GetDrawingType() == 2; }
