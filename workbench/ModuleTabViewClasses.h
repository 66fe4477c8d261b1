#pragma once
// Which view a module tab window shows, told by class name: the project
// overview is the program's class, which the workbench does not include.

#include "platform/mfc/CObject.h"

#include <cstring>

inline bool IsClassNamed(const CRuntimeClass* cls, const char* className)
{
    return cls && cls->m_lpszClassName && std::strcmp(cls->m_lpszClassName, className) == 0;
}

inline bool IsObjectOfClass(const CObject* object, const char* className)
{
    return object && IsClassNamed(object->GetRuntimeClass(), className);
}
