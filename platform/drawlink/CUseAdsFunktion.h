#pragma once
// The program's connection to a running CAD program. No CAD program runs
// beside this system: the connection answers as when none is found. Asked to
// connect, it says so once per run, in German, through the notice the
// program sets. Tests give it an answerer that stands for a connected CAD
// program and answers the command requests with scripted nodes, and a picker
// that stands for the user picking an entity there.

#include "platform/arx/ResBuf.h"
#include "platform/basekit/Node.h"
#include "platform/mfc/CString.h"

#include <functional>
#include <map>
#include <optional>

class CUseAdsFunktion {
public:
    // name, request, flag -> an answer node the caller owns, or null.
    using Answerer = std::function<CProNodeBase*(const CString& name, const CProNodeBase* request, int flag)>;
    using Notice = std::function<void(const CString& text)>;
    // Whether the connected CAD side offers a command name.
    using Offers = std::function<bool(const CString& name)>;
    // An entity the user picks in the connected CAD program.
    struct PickedEntity {
        CString type;   // its DXF name ("INSERT", "LINE" ...)
        CString handle; // hex text
        CString layer;
        double point[3] = {0, 0, 0}; // where it was picked
    };
    // The user's pick at a prompt; nothing when the user cancels.
    using Picker = std::function<std::optional<PickedEntity>(const CString& prompt)>;

    static const char* const NoCadProgramText;

    // A scope of CAD calls; `write` for commands that change the drawing,
    // `activate` to bring the CAD program to the front. Nothing to do here.
    CUseAdsFunktion(bool write = false, bool activate = false);
    ~CUseAdsFunktion();

    // The CAD program's start command and version choice: no CAD program is
    // started from here, so they are only kept (the program's start sets them
    // once; GetParameter and IsAcad2k answer what it set).
    static void SetParameter(const CString& name, const CString& value);
    static CString GetParameter(const CString& name);
    static void UseAcad2k(bool use);
    static bool IsAcad2k();
    // Whether a CAD program can be reached; a non-zero mode asks to connect.
    // TRUE only with an answerer.
    static BOOL IsCadAvailable(int mode, int version, int flags);
    static BOOL IsConnectedToRevit();
    // The connected CAD program's main window; null while none is connected
    // (a scripted one gives a token that stands for its window).
    static void* getAcadMainFrame();
    static void unconnect();
    static void DisableACAD();
    // Whether the CAD side offers the command; FALSE without a CAD program.
    static BOOL checkWrapper(const CString& name);
    static CProNodeBase* callWrapper(const CString& name, const CProNodeBase* request, int flag);

    // Set by the program: how the one notice reaches the user.
    static void SetNotice(Notice notice);
    // For tests: a connected CAD program's answers; null restores the absent
    // one (and disconnects). Without `offers` every name is offered.
    static void SetAnswerer(Answerer answerer, Offers offers = nullptr);
    // For tests: the notice may come again.
    static void ResetNotice();
    // For tests: how the user picks in the scripted CAD program (its answerer
    // set first; a new answerer forgets the picker and the picks).
    static void SetPicker(Picker picker);
};

// Picking in the connected CAD program. ads_entsel shows the prompt there and
// lets the user pick one entity: RTNORM with the entity's name and the picked
// point, RTCAN when the user picked nothing, RTERROR without a CAD program.
// ads_entget gives a picked entity's data (0 type, 5 handle, 8 layer; the
// caller frees it with acutRelRb), null for a name the connection did not give.
int ads_entsel(const ACHAR* prompt, ads_name result, ads_point point);
resbuf* ads_entget(const ads_name entity);

// Drawing variables of the connected CAD program, as the program reaches
// them through the connection; without one nothing is made or set.
class CTorvekVarsExt {
public:
    // For tests: the variables set in the scripted CAD program, name to value as text.
    static std::map<CString, CString>& Variables();
    static BOOL make(const CString& name, int type);
    static BOOL set(const CString& name, const CString& value, int saveType);
    static BOOL set(const CString& name, int value, int saveType);
    static BOOL set(const CString& name, double value, int saveType);
};

// Commands of the connected CAD program.
class CAds {
public:
    // Zooms the connected drawing to its limits; FALSE without one.
    static BOOL AdsZoomGrenzen();
};
