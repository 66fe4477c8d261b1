/*
 * Keeps the state of one CAD connection for the whole process and answers the static calls from
 * it. The answerer decides whether a CAD program is there: without one, requests fail or give
 * null, and the first request to connect sends the notice. With one, commands go to it, picks go
 * to the picker, and drawing variables live in a map. Setting an answerer starts a new connection,
 * so the picker and the variables must be set after it. A picked entity is remembered under a name
 * that ads_entget later turns back into data.
 */
#include "platform/drawlink/CUseAdsFunktion.h"

#include <utility>
#include <vector>

namespace {

struct Connection {
    CUseAdsFunktion::Answerer answerer;
    CUseAdsFunktion::Offers offers;
    CUseAdsFunktion::Picker picker;
    // The entities picked while connected; a name is its index + 1 and this connection's generation.
    std::vector<CUseAdsFunktion::PickedEntity> picked;
    Adesk::LongPtr generation = 1;
    CUseAdsFunktion::Notice notice;
    bool noticeGiven = false;
    bool connected = false;
    std::map<CString, CString> variables;
    std::map<CString, CString> parameters;
    bool acad2k = false;
};

// Built on first use, so it is ready even for a call made while other static objects are still
// being set up.
Connection& connection()
{
    static Connection c;
    return c;
}

} // namespace

const char* const CUseAdsFunktion::NoCadProgramText = "Es wurde kein laufendes CAD-Programm gefunden.";

CUseAdsFunktion::CUseAdsFunktion(bool, bool) {}
CUseAdsFunktion::~CUseAdsFunktion() = default;

void CUseAdsFunktion::SetParameter(const CString& name, const CString& value) { connection().parameters[name] = value; }

CString CUseAdsFunktion::GetParameter(const CString& name)
{
    const auto& parameters = connection().parameters;
    const auto found = parameters.find(name);
    return found == parameters.end() ? CString() : found->second;
}

void CUseAdsFunktion::UseAcad2k(bool use) { connection().acad2k = use; }
bool CUseAdsFunktion::IsAcad2k() { return connection().acad2k; }

// Mode 0 only asks; other modes also connect. The flag is set before the notice is called, so a
// notice that itself asks to connect does not set off another.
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
    // The address only serves as a non-null token and must not be used as a window.
    return c.answerer && c.connected ? &c : nullptr;
}

// Ends only the connected state. The answerer, the variables and the picks stay, so commands are
// still answered.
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
// Parameters, the version choice and the notice belong to the program and not to the connection,
// so they survive.
void CUseAdsFunktion::SetAnswerer(Answerer answerer, Offers offers)
{
    Connection& c = connection();
    c.answerer = std::move(answerer);
    c.offers = std::move(offers);
    c.connected = false;
    c.variables.clear();
    c.picker = nullptr;
    c.picked.clear();
    ++c.generation; // names of an earlier connection name nothing
}
void CUseAdsFunktion::ResetNotice() { connection().noticeGiven = false; }
void CUseAdsFunktion::SetPicker(Picker picker) { connection().picker = std::move(picker); }

int ads_entsel(const ACHAR* prompt, ads_name result, ads_point point)
{
    Connection& c = connection();
    // Cleared first, so a failed or cancelled pick leaves a nil name. The point is written only on
    // success.
    ads_name_clear(result);
    if (!c.answerer) return RTERROR;
    const std::optional<CUseAdsFunktion::PickedEntity> entity =
        c.picker ? c.picker(CString(prompt ? prompt : u"")) : std::nullopt;
    if (!entity) return RTCAN;
    c.picked.push_back(*entity);
    // The third pick in generation 2 gets the name {3, 2}. Picking the same entity again gives a
    // new name.
    result[0] = static_cast<Adesk::LongPtr>(c.picked.size());
    result[1] = c.generation;
    for (int i = 0; i < 3; ++i) point[i] = entity->point[i];
    return RTNORM;
}

resbuf* ads_entget(const ads_name entity)
{
    const Connection& c = connection();
    // A nil name fails because its index is below 1, and {3, 2} fails once the generation is 3.
    if (!c.answerer || entity[1] != c.generation || entity[0] < 1 ||
        entity[0] > static_cast<Adesk::LongPtr>(c.picked.size()))
        return nullptr;
    const CUseAdsFunktion::PickedEntity& e = c.picked[static_cast<size_t>(entity[0] - 1)];
    // Built by hand: a list built from pairs ends at group 0.
    const std::pair<short, const CString*> groups[] = {{0, &e.type}, {5, &e.handle}, {8, &e.layer}};
    resbuf* head = nullptr;
    // Points at the link to fill next, so the first group sets the head without a special case.
    resbuf** tail = &head;
    for (const auto& [code, text] : groups) {
        *tail = acutNewRb(code);
        acutRbSetString(*tail, text->GetString());
        tail = &(*tail)->rbnext;
    }
    return head;
}

std::map<CString, CString>& CTorvekVarsExt::Variables() { return connection().variables; }

BOOL CTorvekVarsExt::make(const CString& name, int)
{
    Connection& c = connection();
    if (!c.answerer || name.IsEmpty()) return FALSE;
    // A variable that already exists keeps its value.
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

// Kept as text with up to 15 significant digits: 2.5 becomes "2.5".
BOOL CTorvekVarsExt::set(const CString& name, double value, int saveType)
{
    return set(name, CString(QString::number(value, 'g', 15)), saveType);
}

BOOL CAds::AdsZoomGrenzen() { return FALSE; }
