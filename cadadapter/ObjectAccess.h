#pragma once
// How the adapter's operations reach drawing objects: handle texts resolved
// in the working database, and objects that close themselves when the
// operation leaves, on every path.

#include "platform/arx/AcDbObject.h"
#include "platform/arx/AcDbObjectId.h"
#include "platform/mfc/CString.h"

class AcDbDatabase;
class AcDbEntity;

namespace Adapter {

AcDbDatabase* WorkingDatabase();

// The id of the handle in the working database; the null id for an empty
// text, "0", a text that is no handle, a handle no object has, an erased
// object, or no working database.
AcDbObjectId ToId(const CString& handle);
// The handle text of the id, "0" for the null id.
CString ToText(AcDbObjectId id);

// The attribute ids of a block reference, in order; empty when the handle
// opens no block reference.
AcDbObjectIdArray AttributeIds(const CString& handle);

// Whether the entity is one of the connected 3D net objects (a
// tvkDbConnectedObject); the classifier, the port walk and the cross
// sections hang off this one question.
bool IsConnectedObject(const AcDbEntity* entity);

// An object opened for the length of one operation. Empty when the id does
// not open as T in that mode.
template <typename T>
class Opened {
public:
    Opened(AcDbObjectId id, AcDb::OpenMode mode)
    {
        if (!id.isNull() && acdbOpenObject(m_object, id, mode) != Acad::eOk) m_object = nullptr;
    }
    Opened(const CString& handle, AcDb::OpenMode mode) : Opened(ToId(handle), mode) {}
    ~Opened() { close(); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    explicit operator bool() const { return m_object != nullptr; }
    T* operator->() const { return m_object; }
    T* get() const { return m_object; }
    void close()
    {
        if (m_object) m_object->close();
        m_object = nullptr;
    }

private:
    T* m_object = nullptr;
};

} // namespace Adapter
