#include "platform/drawlink/CUseAdsFunktion.h"

namespace {

struct Connection {
    CUseAdsFunktion::Answerer answerer;
    CUseAdsFunktion::Offers offers;
    CUseAdsFunktion::Notice notice;
    bool noticeGiven = false;
    bool connected = false;
    std::map<CString, CString> variables;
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
    if (c.answerer) {
        if (mode != 0) c.connected = true;
        return TRUE;
    }
    if (mode != 0 && !c.noticeGiven) {
        c.noticeGiven = true;
        if (c.notice) c.notice(CString(NoCadProgramText));
    }
    return FALSE;
}

BOOL CUseAdsFunktion::IsConnectedToRevit() { return FALSE; }

void* CUseAdsFunktion::getAcadMainFrame()
{
    // A scripted CAD program has no window: the connection stands for it.
    Connection& c = connection();
    return c.answerer && c.connected ? &c : nullptr;
}

void CUseAdsFunktion::unconnect() { connection().connected = false; }

BOOL CUseAdsFunktion::checkWrapper(const CString& name)
{
    const Connection& c = connection();
    if (!c.answerer) return FALSE;
    return !c.offers || c.offers(name) ? TRUE : FALSE;
}
void CUseAdsFunktion::DisableACAD() {}

CProNodeBase* CUseAdsFunktion::callWrapper(const CString& name, const CProNodeBase* request, int flag)
{
    const Answerer& answerer = connection().answerer;
    return answerer ? answerer(name, request, flag) : nullptr;
}

void CUseAdsFunktion::SetNotice(Notice notice) { connection().notice = std::move(notice); }
void CUseAdsFunktion::SetAnswerer(Answerer answerer, Offers offers)
{
    Connection& c = connection();
    c.answerer = std::move(answerer);
    c.offers = std::move(offers);
    c.connected = false;
    c.variables.clear();
}
void CUseAdsFunktion::ResetNotice() { connection().noticeGiven = false; }

std::map<CString, CString>& CTorvekVarsExt::Variables() { return connection().variables; }

BOOL CTorvekVarsExt::make(const CString& name, int)
{
    Connection& c = connection();
    if (!c.answerer || name.IsEmpty()) return FALSE;
    c.variables.try_emplace(name);
    return TRUE;
}

BOOL CTorvekVarsExt::set(const CString& name, const CString& value, int)
{
    Connection& c = connection();
    const auto it = c.variables.find(name);
    if (!c.answerer || it == c.variables.end()) return FALSE; // made first
    it->second = value;
    return TRUE;
}

BOOL CTorvekVarsExt::set(const CString& name, int value, int saveType)
{
    return set(name, CString::Formatted("%d", value), saveType);
}

BOOL CTorvekVarsExt::set(const CString& name, double value, int saveType)
{
    return set(name, CString(QString::number(value, 'g', 15)), saveType);
}

BOOL CAds::AdsZoomGrenzen() { return FALSE; }
