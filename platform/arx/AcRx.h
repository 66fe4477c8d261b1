#pragma once
// Messages a CAD-side module receives through its entry point, the entry
// point's answers, and the two functions every module exports. The host
// calls acrxEntryPoint with kInitAppMsg after loading a module, with
// kLoadDwgMsg / kUnloadDwgMsg around each drawing and with kUnloadAppMsg
// before unloading it.

namespace AcRx {

enum AppMsgCode {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kCfgMsg = 6,
    kEndMsg = 7,
    kQuitMsg = 8,
    kSaveMsg = 9,
    kDependencyMsg = 10,
    kNoDependencyMsg = 11,
    kOleUnloadAppMsg = 12,
    kPreQuitMsg = 13,
    kInitDialogMsg = 14,
    kEndDialogMsg = 15,
    kSuspendMsg = 16
};

// kRetError (3) is the error answer; kRetOK (0) success.
enum AppRetCode { kRetOK = 0, kRetError = 3 };

enum Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };

} // namespace AcRx

// The interface version a module is built against (the release the
// modules are written for); the host refuses a module that reports another.
constexpr int kAcrxApiVersion = 21;

// Exported by every CAD-side module (extern "C" so the host finds them by name).
extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);
extern "C" int acrxGetApiVersion();
