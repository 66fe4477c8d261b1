#include "platform/drawlink/CUseAdsFunktion.h"

namespace {

struct Connection {
    CUseAdsFunktion::Answerer answerer;
    CUseAdsFunktion::Notice notice;
    bool noticeGiven = false;
};

Connection& connection()
{
    static Connection c;
    return c;
}

} // namespace

const char* const CUseAdsFunktion::NoCadProgramText = "Es wurde kein laufendes CAD-Programm gefunden.";

CUseAdsFunktion::CUseAdsFunktion(bool, bool) {}
CUseAdsFunktion::~CUseAdsFunktion() = default;

void CUseAdsFunktion::SetParameter(const CString&, const CString&) {}
void CUseAdsFunktion::UseAcad2k(bool) {}

BOOL CUseAdsFunktion::IsCadAvailable(int mode, int, int)
{
    Connection& c = connection();
    if (c.answerer) return TRUE;
    if (mode != 0 && !c.noticeGiven) {
        c.noticeGiven = true;
        if (c.notice) c.notice(CString(NoCadProgramText));
    }
    return FALSE;
}

BOOL CUseAdsFunktion::IsConnectedToRevit() { return FALSE; }

void* CUseAdsFunktion::getAcadMainFrame()
{
    // A scripted CAD program has no window of its own either.
    return nullptr;
}

void CUseAdsFunktion::unconnect() {}
void CUseAdsFunktion::DisableACAD() {}

CProNodeBase* CUseAdsFunktion::callWrapper(const CString& name, const CProNodeBase* request, int flag)
{
    const Answerer& answerer = connection().answerer;
    return answerer ? answerer(name, request, flag) : nullptr;
}

void CUseAdsFunktion::SetNotice(Notice notice) { connection().notice = std::move(notice); }
void CUseAdsFunktion::SetAnswerer(Answerer answerer) { connection().answerer = std::move(answerer); }
void CUseAdsFunktion::ResetNotice() { connection().noticeGiven = false; }

BOOL CTorvekVarsExt::make(const CString&, int) { return FALSE; }
BOOL CTorvekVarsExt::set(const CString&, const CString&, int) { return FALSE; }
BOOL CTorvekVarsExt::set(const CString&, int, int) { return FALSE; }
BOOL CTorvekVarsExt::set(const CString&, double, int) { return FALSE; }

BOOL CAds::AdsZoomGrenzen() { return FALSE; }
