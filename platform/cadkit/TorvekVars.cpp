/*
 * Stores named variables in one of four places: a drawing's dictionary, an object's extension
 * dictionary, or the in-memory maps m_application and m_toolGroup. The make, make_set and set
 * overloads wrap their argument in a Value and hand it to write, while get and its default-value
 * variants go through read and then check the type. The overloads taking an open object bypass
 * both and use its dictionary directly. Writers return 0 on failure, 1 when the variable existed
 * or set was used, and 2 when make or make_set created it.
 */
#include "platform/cadkit/TORVEKVARS.h"

#include "platform/arx/AcDbDatabase.h"
#include "platform/arx/AcDbHostApplicationServices.h"
#include "platform/arx/AcDbObject.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/TorvekVarDictionaries.h"
#include "platform/cadkit/TorvekVarRecord.h"
#include "platform/cadkit/TorvekVarsContainer.h"

#include <algorithm>

namespace {

using Value = TORVEKVARS::Value;

// Keys of the memory scopes; the drawing's dictionary ignores case the same way.
CString keyOf(const CString& name)
{
    CString key = name;
    key.MakeUpper();
    return key;
}

Value intValue(int v)
{
    Value value;
    value.type = Value::kInt;
    value.i = v;
    return value;
}

Value realValue(double v)
{
    Value value;
    value.type = Value::kReal;
    value.d = v;
    return value;
}

Value textValue(const CString& v)
{
    Value value;
    value.type = Value::kText;
    value.s = v;
    return value;
}

// False when the record has nothing it wants kept.
bool containerValue(const TorvekVarsContainer& container, Value& value)
{
    RESBUFCLASS chain;
    // When the container declines, the callers return 0 without reaching write, so a variable
    // already stored under the name keeps its old value.
    if (!container.WriteToResbuf(chain)) return false;
    value.type = Value::kContainer;
    return containerItemsOf(chain.GetChain(), value.items);
}

} // namespace

// One place a variable can live.
struct TORVEKVARS::Scope {
    // Only kDrawing uses db and only kObject uses object; the memory kinds need neither.
    enum Kind { kNone, kDrawing, kObject, kApplication, kToolGroup } kind = kNone;
    AcDbDatabase* db = nullptr;
    AcDbObjectId object;
};

TORVEKVARS::TORVEKVARS(AcDbDatabase* pDb, void*) : m_pDb(pDb) {}

TORVEKVARS::~TORVEKVARS() = default;

// An object's own database comes first, then the one given to the constructor, then the host's
// working database at the time of the call. With no constructor database the answer can therefore
// change between calls.
AcDbDatabase* TORVEKVARS::drawingOf(AcDbObjectId id) const
{
    if (!id.isNull()) return id.database();
    return m_pDb ? m_pDb : acdbHostApplicationServices()->workingDatabase();
}

bool TORVEKVARS::read(const CString& name, int saveType, AcDbObjectId id, Value& out) const
{
    if (name.IsEmpty()) return false;
    auto fromMemory = [&](const std::map<CString, std::unique_ptr<Value>>& scope) {
        const auto it = scope.find(keyOf(name));
        if (it == scope.end()) return false;
        out = *it->second;
        return true;
    };
    // Both lookups pass false for create, so reading a missing variable leaves no empty
    // dictionaries in the drawing.
    auto fromDrawing = [&](AcDbDatabase* db) { return readVarRecord(drawingVarDictionary(db, false), name, out); };
    auto fromObject = [&] { return readVarRecord(objectVarDictionary(id, false), name, out); };
    switch (saveType) {
    case kVarSaveDrawing:
    case kVarSaveDrawingMarked: return fromDrawing(drawingOf(id));
    case kVarSaveApplication: return fromMemory(m_application);
    case kVarSaveToolGroup: return fromMemory(m_toolGroup);
    // Without an object the drawing is searched, which is where write puts such a variable.
    case kVarSaveObject: return id.isNull() ? fromDrawing(drawingOf(id)) : fromObject();
    case kVarSaveAsDeclared:
        // The first place that holds the name wins, whatever type it finds there. An int on the
        // object hides a text of the same name in the drawing, and a text get then returns 0
        // instead of searching on.
        if (!id.isNull() && fromObject()) return true;
        return fromDrawing(drawingOf(AcDbObjectId::kNull)) || fromMemory(m_application) || fromMemory(m_toolGroup);
    default: return false;
    }
}

// Works in two steps: the save type is resolved to a scope, then the value is stored there
// according to mode. kMake leaves an existing variable alone and still returns 1; kMakeSet and
// kSet both overwrite and differ only in the result for a new variable, 2 against 1.
int TORVEKVARS::write(const CString& name, const Value& value, int saveType, AcDbObjectId id, Mode mode)
{
    if (name.IsEmpty()) return 0;
    // Where the variable lives now, or where a new one goes.
    Scope scope;
    int mark = saveType;
    switch (saveType) {
    case kVarSaveDrawing:
    case kVarSaveDrawingMarked:
        scope.kind = Scope::kDrawing;
        scope.db = drawingOf(id);
        break;
    case kVarSaveApplication: scope.kind = Scope::kApplication; break;
    case kVarSaveToolGroup: scope.kind = Scope::kToolGroup; break;
    case kVarSaveObject:
        if (id.isNull()) {
            scope.kind = Scope::kDrawing;
            scope.db = drawingOf(id);
            // The mark follows the place actually used, so a variable meant for an object but
            // given none is recorded as a drawing variable.
            mark = kVarSaveDrawing;
        } else {
            scope.kind = Scope::kObject;
            scope.object = id;
        }
        break;
    case kVarSaveAsDeclared: {
        // The probes follow the order of read, so the write lands on the copy that a read with the
        // same arguments finds. The value read into probe is not used, just whether there is one.
        // A name found nowhere goes to the object if one is given, otherwise to the drawing.
        Value probe;
        if (!id.isNull() && readVarRecord(objectVarDictionary(id, false), name, probe))
            scope = {Scope::kObject, nullptr, id};
        else if (readVarRecord(drawingVarDictionary(drawingOf(AcDbObjectId::kNull), false), name, probe))
            scope = {Scope::kDrawing, drawingOf(AcDbObjectId::kNull), AcDbObjectId::kNull};
        else if (m_application.count(keyOf(name)))
            scope.kind = Scope::kApplication;
        else if (m_toolGroup.count(keyOf(name)))
            scope.kind = Scope::kToolGroup;
        else if (!id.isNull())
            scope = {Scope::kObject, nullptr, id};
        else
            scope = {Scope::kDrawing, drawingOf(id), AcDbObjectId::kNull};
        // A memory scope can be chosen here only for a variable that already exists, and that one
        // keeps its own mark below. This value therefore matters for the two dictionary scopes
        // alone.
        mark = scope.kind == Scope::kObject ? kVarSaveObject : kVarSaveDrawing;
        break;
    }
    default: return 0;
    }

    if (scope.kind == Scope::kApplication || scope.kind == Scope::kToolGroup) {
        auto& map = scope.kind == Scope::kApplication ? m_application : m_toolGroup;
        // Indexing the map inserts an empty slot for a new name. It must be filled before
        // returning, because read dereferences the slot without a check; the early return for
        // kMake is taken only when the slot was already filled.
        auto& slot = map[keyOf(name)];
        const bool existed = slot != nullptr;
        if (existed && mode == Mode::kMake) return 1;
        const int kept = existed ? slot->mark : saveType;
        slot = std::make_unique<Value>(value);
        slot->mark = kept;
        return existed ? 1 : (mode == Mode::kSet ? 1 : 2);
    }

    const AcDbObjectId dict = scope.kind == Scope::kDrawing ? drawingVarDictionary(scope.db, true)
                                                            : objectVarDictionary(scope.object, true);
    if (dict.isNull()) return 0;
    Value existing;
    // An entry that does not decode counts as missing. Even kMake then writes over it if it can be
    // opened as an xrecord, and reports 2.
    const bool existed = readVarRecord(dict, name, existing);
    if (existed && mode == Mode::kMake) return 1;
    // The whole value is replaced, type included, so setting a text on an int variable turns it
    // into a text variable.
    Value stored = value;
    // The mark is the save type the variable was made with.
    stored.mark = existed ? existing.mark : mark;
    if (!writeVarRecord(dict, name, stored)) return 0;
    return existed ? 1 : (mode == Mode::kSet ? 1 : 2);
}

// ---- make / make_set / set

int TORVEKVARS::make(const CString& name, int value, int saveType, AcDbObjectId id)
{
    return write(name, intValue(value), saveType, id, Mode::kMake);
}
int TORVEKVARS::make(const CString& name, double value, int saveType, AcDbObjectId id)
{
    return write(name, realValue(value), saveType, id, Mode::kMake);
}
int TORVEKVARS::make(const CString& name, const CString& value, int saveType, AcDbObjectId id)
{
    return write(name, textValue(value), saveType, id, Mode::kMake);
}
int TORVEKVARS::make(const CString& name, const TorvekVarsContainer& value, int saveType, AcDbObjectId id)
{
    Value v;
    return containerValue(value, v) ? write(name, v, saveType, id, Mode::kMake) : 0;
}

int TORVEKVARS::make(const CString& name, int value, AcDbObject* pObject)
{
    if (name.IsEmpty() || !pObject) return 0;
    // The caller already holds the object open, so its dictionary is reached through the pointer;
    // write would open the object again by id, which fails while it is open for write.
    const AcDbObjectId dict = objectVarDictionary(pObject, true);
    if (dict.isNull()) return 0;
    Value existing;
    // Same contract as Mode::kMake: an existing variable of whatever type is kept and reported as
    // 1.
    if (readVarRecord(dict, name, existing)) return 1;
    Value v = intValue(value);
    v.mark = kVarSaveObject;
    return writeVarRecord(dict, name, v) ? 2 : 0;
}

int TORVEKVARS::make_set(const CString& name, int value, int saveType, AcDbObjectId id)
{
    return write(name, intValue(value), saveType, id, Mode::kMakeSet);
}
int TORVEKVARS::make_set(const CString& name, double value, int saveType, AcDbObjectId id)
{
    return write(name, realValue(value), saveType, id, Mode::kMakeSet);
}
int TORVEKVARS::make_set(const CString& name, const CString& value, int saveType, AcDbObjectId id)
{
    return write(name, textValue(value), saveType, id, Mode::kMakeSet);
}
int TORVEKVARS::make_set(const CString& name, const TorvekVarsContainer& value, int saveType, AcDbObjectId id)
{
    Value v;
    return containerValue(value, v) ? write(name, v, saveType, id, Mode::kMakeSet) : 0;
}

int TORVEKVARS::set(const CString& name, int value, int saveType, AcDbObjectId id)
{
    return write(name, intValue(value), saveType, id, Mode::kSet);
}
int TORVEKVARS::set(const CString& name, double value, int saveType, AcDbObjectId id)
{
    return write(name, realValue(value), saveType, id, Mode::kSet);
}
int TORVEKVARS::set(const CString& name, const CString& value, int saveType, AcDbObjectId id)
{
    return write(name, textValue(value), saveType, id, Mode::kSet);
}
int TORVEKVARS::set(const CString& name, const CString& value, int saveType, int, AcDbObjectId id)
{
    // The unnamed int parameter has no effect on the result.
    return set(name, value, saveType, id);
}
int TORVEKVARS::set(const CString& name, const TorvekVarsContainer& value, int saveType, AcDbObjectId id)
{
    Value v;
    return containerValue(value, v) ? write(name, v, saveType, id, Mode::kSet) : 0;
}

// ---- get

int TORVEKVARS::get(const CString& name, int& value, int saveType, AcDbObjectId id) const
{
    Value v;
    // A stored real is not cut down to an int. On a mismatch value is left as the caller had it,
    // which holds for the double and text overloads too.
    if (!read(name, saveType, id, v) || v.type != Value::kInt) return 0;
    value = v.i;
    return 1;
}

int TORVEKVARS::get(const CString& name, double& value, int saveType, AcDbObjectId id) const
{
    Value v;
    if (!read(name, saveType, id, v)) return 0;
    // An int widens without loss, so a variable stored as 3 is returned as 3.0; the int overload
    // does not accept the reverse.
    if (v.type == Value::kReal)
        value = v.d;
    else if (v.type == Value::kInt)
        value = v.i;
    else
        return 0;
    return 1;
}

int TORVEKVARS::get(const CString& name, CString& value, int saveType, AcDbObjectId id) const
{
    Value v;
    if (!read(name, saveType, id, v) || v.type != Value::kText) return 0;
    value = v.s;
    return 1;
}

int TORVEKVARS::get(const CString& name, ACHAR* buffer, int capacity, int saveType, AcDbObjectId id) const
{
    if (!buffer || capacity < 1) return 0;
    CString text;
    if (!get(name, text, saveType, id)) return 0;
    // capacity includes the terminating zero: with 5, "Torvek" is returned as "Torv". A shortened
    // text still counts as success, so the caller cannot tell from the result. When 0 is returned
    // the buffer has not been touched.
    int n = std::min(text.GetLength(), capacity - 1);
    // Never leave half of a surrogate pair at the end.
    if (n > 0 && n < text.GetLength() && QChar::isHighSurrogate(text[n - 1])) --n;
    std::copy_n(text.GetString(), n, buffer);
    buffer[n] = 0;
    return 1;
}

int TORVEKVARS::get(const CString& name, TorvekVarsContainer& value, int saveType, AcDbObjectId id) const
{
    Value v;
    if (!read(name, saveType, id, v) || v.type != Value::kContainer) return 0;
    resbuf* chain = containerReadChain(v.items);
    // The container is asked to read even when the chain is null, so an implementation of
    // ReadFromResbuf has to cope with that.
    const BOOL ok = value.ReadFromResbuf(chain);
    if (chain) acutRelRb(chain);
    return ok ? 1 : 0;
}

int TORVEKVARS::get(const CString& name, int& value, const AcDbObject* pObject) const
{
    Value v;
    // A null pObject yields a null dictionary id, which readVarRecord rejects, so it needs no test
    // of its own here.
    if (name.IsEmpty() || !readVarRecord(objectVarDictionary(pObject, false), name, v) || v.type != Value::kInt)
        return 0;
    value = v.i;
    return 1;
}

int TORVEKVARS::getInt(const CString& name, int saveType, int defaultValue) const
{
    int value = defaultValue;
    // A missing variable and one of another type both give the default; call get directly where
    // the difference matters.
    return get(name, value, saveType) ? value : defaultValue;
}

double TORVEKVARS::getDouble(const CString& name, int saveType, double defaultValue) const
{
    double value = defaultValue;
    return get(name, value, saveType) ? value : defaultValue;
}

CString TORVEKVARS::getString(const CString& name, int saveType, const CString& defaultValue) const
{
    CString value;
    return get(name, value, saveType) ? value : defaultValue;
}
