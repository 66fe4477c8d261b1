// The layers of the nets, their texts, the drawing sheet and building
// parts, composed by the layer framework from trade, component and medium.
#include "cadadapter/CadWrapperImpl.h"

bool CadWrapperImpl::GetLayerNames(CStringList&, bool) { return false; }
int CadWrapperImpl::IsLayerManagerActive() { return 0; }
bool CadWrapperImpl::GetNetLayerNames(int, CStringList&, bool) { return false; }
CString CadWrapperImpl::GetFormatLayerName() { return CString(); }
bool CadWrapperImpl::GetBuildingLayerNames(CStringList&, const ACHAR*) { return false; }
bool CadWrapperImpl::GetTextLayerNames(int, CStringList&, bool) { return false; }
CString CadWrapperImpl::GetTextLayerName(int) { return CString(); }
CString CadWrapperImpl::GetMediumName(const CString&) { return CString(); }
