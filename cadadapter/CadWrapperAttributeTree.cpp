// The attribute tree "TVK_ATTR_DATA" an object carries as a text variable,
// and attributes written into block attributes.
#include "cadadapter/CadWrapperImpl.h"

bool CadWrapperImpl::UpdateAttributeData(int, const CString&, const CArray<tvkAttribute>&) { return false; }
bool CadWrapperImpl::GetAttributeDouble(const CString&, const CString&, double&, int) { return false; }
bool CadWrapperImpl::GetAttributeInt(const CString&, const CString&, int&) { return false; }
bool CadWrapperImpl::GetAttributeString(const CString&, const CString&, CString&) { return false; }
bool CadWrapperImpl::GetAttributeBool(const CString&, const CString&, bool&) { return false; }
bool CadWrapperImpl::WriteAttributes(int, const CString&, const CArray<tvkAttribute>&, bool) { return false; }
