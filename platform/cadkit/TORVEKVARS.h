#pragma once
// TORVEKVARS: the store of named variables that the CAD-side modules keep
// in drawings and beside the application. A variable has a name, a type
// (int, real, text or a container record) and the save type it was made
// with, which decides where it lives:
//   0  the drawing (null object id: the store's database, else the working
//      database; a non-null id: that object's database)
//   5  the drawing as well; the variable carries the mark 5
//   1  the application, 3 the tool group: kept by this store while the
//      program runs
//   4  the object given by id (a null id: the drawing)
//   2  the name wherever it was made: with an id first on that object, then
//      the drawing, the application, the tool group
// Names compare without regard to letter case, as the drawing's dictionary
// keys do; the variable is keyed by scope, owner and name.
//
// In the drawing, a variable is an xrecord in the named object dictionary's
// dictionary "Torvek", entry named after the variable; on an object, an
// xrecord in the dictionary "TorvekObjectDict" of the object's extension
// dictionary. Both travel with the drawing through DXF. The record's items:
//   90  value type (1 int, 2 real, 3 text, 4 container record)
//   70  save type it was made with (0, 4 or 5)
//   then the value: 90 int; 40 real; one or more 300 text pieces; or the
//   container's own groups.
// Text values are stored in pieces of at most 250 characters, each between
// two '|', with '\\' and control characters escaped ("\\\\", "\\n", "\\r",
// "\\t", "\\xHH"), so any text survives every DXF reader.
//
// Results: make answers 2 when it created the variable, 1 when it existed
// (its value and type stay), 0 on failure; make_set 2 when it created, 1
// when it set; set 1 when done; get non-zero when found (the output is left
// alone otherwise). Failures: no drawing to work on, an object that cannot
// be opened, an unknown save type, an empty name. An int variable can be
// read as a real; other types must match.

#include "platform/arx/AcDbObjectId.h"
#include "platform/arx/base/AcChar.h"
#include "platform/mfc/CString.h"

#include <map>
#include <memory>

class AcDbDatabase;
class AcDbObject;
class TorvekVarsContainer;

enum VarSaveType {
    kVarSaveDrawing = 0,
    kVarSaveApplication = 1,
    kVarSaveAsDeclared = 2,
    kVarSaveToolGroup = 3,
    kVarSaveObject = 4,
    kVarSaveDrawingMarked = 5
};

class TORVEKVARS {
public:
    // `pDb` fixes the drawing of the drawing variables (the working database
    // when null). `pCallbacks` is accepted for the callers that pass it
    // (always null) and not used.
    explicit TORVEKVARS(AcDbDatabase* pDb = nullptr, void* pCallbacks = nullptr);
    ~TORVEKVARS();
    TORVEKVARS(const TORVEKVARS&) = delete;
    TORVEKVARS& operator=(const TORVEKVARS&) = delete;

    int make(const CString& name, int value, int saveType, AcDbObjectId id = AcDbObjectId::kNull);
    int make(const CString& name, double value, int saveType, AcDbObjectId id = AcDbObjectId::kNull);
    int make(const CString& name, const CString& value, int saveType, AcDbObjectId id = AcDbObjectId::kNull);
    int make(const CString& name, const TorvekVarsContainer& value, int saveType,
             AcDbObjectId id = AcDbObjectId::kNull);
    // An integer on an object the caller holds open (for write when the
    // variable is new); read back with get(name, value, object) or
    // get(name, value, 4, objectId).
    int make(const CString& name, int value, AcDbObject* pObject);

    int make_set(const CString& name, int value, int saveType, AcDbObjectId id = AcDbObjectId::kNull);
    int make_set(const CString& name, double value, int saveType, AcDbObjectId id = AcDbObjectId::kNull);
    int make_set(const CString& name, const CString& value, int saveType, AcDbObjectId id = AcDbObjectId::kNull);
    int make_set(const CString& name, const TorvekVarsContainer& value, int saveType,
                 AcDbObjectId id = AcDbObjectId::kNull);

    // A name not made yet is created in the scope of the save type (save
    // type 2: on the object when an id is given, else in the drawing).
    int set(const CString& name, int value, int saveType, AcDbObjectId id = AcDbObjectId::kNull);
    int set(const CString& name, double value, int saveType, AcDbObjectId id = AcDbObjectId::kNull);
    int set(const CString& name, const CString& value, int saveType, AcDbObjectId id = AcDbObjectId::kNull);
    // The text form with the callers' extra flag, which changes nothing.
    int set(const CString& name, const CString& value, int saveType, int extraFlag,
            AcDbObjectId id = AcDbObjectId::kNull);
    int set(const CString& name, const TorvekVarsContainer& value, int saveType,
            AcDbObjectId id = AcDbObjectId::kNull);

    int get(const CString& name, int& value, int saveType, AcDbObjectId id = AcDbObjectId::kNull) const;
    int get(const CString& name, double& value, int saveType, AcDbObjectId id = AcDbObjectId::kNull) const;
    int get(const CString& name, CString& value, int saveType, AcDbObjectId id = AcDbObjectId::kNull) const;
    // Into the caller's buffer of `capacity` characters, always terminated;
    // a longer text is cut to fit. 0 (buffer untouched) when capacity < 1.
    int get(const CString& name, ACHAR* buffer, int capacity, int saveType,
            AcDbObjectId id = AcDbObjectId::kNull) const;
    // The record's ReadFromResbuf decides; 0 when it refuses the values.
    int get(const CString& name, TorvekVarsContainer& value, int saveType,
            AcDbObjectId id = AcDbObjectId::kNull) const;
    int get(const CString& name, int& value, const AcDbObject* pObject) const;

    int getInt(const CString& name, int saveType, int defaultValue) const;
    double getDouble(const CString& name, int saveType, double defaultValue) const;
    CString getString(const CString& name, int saveType, const CString& defaultValue = CString()) const;

    struct Value;
    struct Scope;

private:
    enum class Mode { kMake, kSet, kMakeSet };
    int write(const CString& name, const Value& value, int saveType, AcDbObjectId id, Mode mode);
    bool read(const CString& name, int saveType, AcDbObjectId id, Value& out) const;
    AcDbDatabase* drawingOf(AcDbObjectId id) const;

    AcDbDatabase* m_pDb;
    std::map<CString, std::unique_ptr<Value>> m_application;
    std::map<CString, std::unique_ptr<Value>> m_toolGroup;
};
