// The instance, handle texts and the operations that belong to no theme:
// constants, reserved slots, the working database's address, help, beta
// switches, versions, the command line and the main window.
#include "cadadapter/CadWrapperImpl.h"

#include "cadadapter/ObjectAccess.h"
#include "platform/arx/ArxText.h"
#include "platform/basekit/BetaCode.h"
#include "platform/model3d/HmVersion.h"
#include "platform/netkit/CadInterfaceHooks.h"

#include <cstdio>

namespace {
// Built before any code of the module runs and never destroyed: callers may
// hold the pointer until the library itself goes.
constinit CadWrapperImpl g_instance;
} // namespace

CadWrapperImpl* CadWrapperInstance() { return &g_instance; }

// Converts the text to an object id and accepts it only if the id is not null, its object is not
// erased and the id itself counts as valid. Nothing is opened for this.
bool CadWrapperImpl::IsValidHandle(const CString& handle)
{
    const AcDbObjectId id = Adapter::ToId(handle);
    return !id.isNull() && !id.isErased() && id.isValid();
}

// The reserved operations from here on touch no state and give fixed answers. The constants are
// what callers see, so changing one changes their behaviour even though no work is done.
int CadWrapperImpl::ReservedOne() { return 1; }
bool CadWrapperImpl::ReservedFalse1() { return false; }
int CadWrapperImpl::ReservedZero1() { return 0; }
int CadWrapperImpl::ReservedZero2() { return 0; }
bool CadWrapperImpl::ReservedFalse2() { return false; }
bool CadWrapperImpl::ReservedTrue1() { return true; }
bool CadWrapperImpl::ReservedTrue2() { return true; }

bool CadWrapperImpl::ReservedForward()
{
    // The result is dropped; the answer is false whatever ReservedOne returns.
    ReservedOne();
    return false;
}

int CadWrapperImpl::ReservedMinusOne() { return -1; }
bool CadWrapperImpl::ReservedFalse3() { return false; }
int CadWrapperImpl::ReservedZero3() { return 0; }
int CadWrapperImpl::ReservedZero4() { return 0; }
int CadWrapperImpl::ReservedZero5() { return 0; }
bool CadWrapperImpl::ReservedFalse4() { return false; }
void CadWrapperImpl::ReservedNoOp1() {}
void CadWrapperImpl::ReservedNoOp2() {}
void CadWrapperImpl::ReservedNoOp3() {}
void CadWrapperImpl::ReservedNoOp4() {}
bool CadWrapperImpl::ReservedFalse5() { return false; }
void CadWrapperImpl::ReservedNoOp5() {}
void CadWrapperImpl::ReservedNoOp6() {}
void CadWrapperImpl::ReservedNoOp7() {}
void CadWrapperImpl::ReservedNoOp8() {}
bool CadWrapperImpl::ReservedTrue3() { return true; }
CString CadWrapperImpl::ReservedEmptyText1() { return CString(); }
// The text arrives by value and is discarded when the call ends.
void CadWrapperImpl::ReservedTakeText(CString) {}
void CadWrapperImpl::ReservedNoOp9() {}
bool CadWrapperImpl::ReservedFalse6() { return false; }
bool CadWrapperImpl::ReservedFalse7() { return false; }
bool CadWrapperImpl::ReservedFalse8() { return false; }
bool CadWrapperImpl::ReservedFalse9() { return false; }
bool CadWrapperImpl::ReservedFalse10() { return false; }
void CadWrapperImpl::ReservedNoOp10() {}
bool CadWrapperImpl::ReservedTrue4() { return true; }
bool CadWrapperImpl::ReservedFalse11() { return false; }
CString CadWrapperImpl::ReservedEmptyText2() { return CString(); }
void CadWrapperImpl::ReservedNoOp11() {}
void CadWrapperImpl::ReservedNoOp12() {}
bool CadWrapperImpl::ReservedFalse12() { return false; }
void CadWrapperImpl::ReservedNoOp13() {}
bool CadWrapperImpl::ReservedTrue5() { return true; }
bool CadWrapperImpl::ReservedFalse13() { return false; }
bool CadWrapperImpl::ReservedFalse14() { return false; }
bool CadWrapperImpl::ReservedFalse15() { return false; }
bool CadWrapperImpl::ReservedFalse16() { return false; }
bool CadWrapperImpl::ReservedFalse17() { return false; }
CString CadWrapperImpl::ReservedEmptyText3() { return CString(); }
double CadWrapperImpl::ReservedZeroReal() { return 0.0; }
void CadWrapperImpl::ReservedNoOp14() {}
bool CadWrapperImpl::ReservedFalse18() { return false; }
int CadWrapperImpl::ReservedZero6() { return 0; }

// Hands the working database's address to the callback as text. A null callback ends the call at
// once, but a null database is still reported, in whatever form the C library prints a null
// pointer.
void CadWrapperImpl::ReportWorkingDatabase(void (*callback)(const ACHAR* address))
{
    if (!callback) return;
    // A 64-bit address printed as "0x" with 16 digits needs 19 characters including the
    // terminator, so 32 leave room.
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<void*>(Adapter::WorkingDatabase()));
    const CString address(text);
    // The text belongs to the local `address` and dies when this function returns, so a callback
    // that needs it longer must copy it.
    callback(address.GetString());
}

int CadWrapperImpl::OpenHelpTopic(int topicId) { return CadInterfaceHooks::OpenHelpTopic(topicId); }

// A null code is answered with 0 before any text is built from it.
int CadWrapperImpl::CheckBetaCode(const ACHAR* code) { return code ? BetaCode::Check(CString(code)) : 0; }

// Turns the number into plain decimal digits, so a version number of 2210 would come back as
// "2210".
CString CadWrapperImpl::GetHmVersion() { return CString::Formatted(CString("%d"), CHmWrapper::getHmVersion()); }

// A fixed text, independent of the number that GetHmVersion reports; a change to one does not
// reach the other.
CString CadWrapperImpl::GetVersionText() { return CString("22"); }

// The text is passed as an argument and not as the format, so a percent sign in "50 % open" is
// printed as it stands. The leading line break puts each message on a line of its own.
void CadWrapperImpl::PrintMessage(const CString& text) { acutPrintf(u"\n%s", text.GetString()); }

CWnd* CadWrapperImpl::GetMainWindow() { return CadInterfaceHooks::MainWindow(); }
