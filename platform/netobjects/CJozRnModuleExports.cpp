/*
 * Holds the settings common to the net objects, checks the drawn net and links entities in pairs.
 * Calculate is the main path: it clears the old results, collects the net from the drawing, has it
 * analysed, fills Messages and passes the findings to LeaveReports, which writes them into the
 * drawing. The CAD interface is fetched anew for each operation and may be absent.
 * ResolvesInDrawing guards access by handle, and EntityKey builds on it to give the key used by
 * the link map here and by the derived classes' maps.
 */
#include "platform/netobjects/CJozRnModuleExports.h"

#include "platform/netkit/CADWrapper.h"
#include "platform/netkit/CASCIIExport.h"
#include "platform/netkit/CadInterface.h"
#include "platform/netkit/NetReport.h"
#include "platform/netobjects/NetAnalysis.h"
#include "platform/netobjects/NetDrawingWalk.h"
#include "platform/netobjects/NetKind.h"

#include <cmath>

// Only a reference to the kind is kept, so it must outlive this object.
CJozRnModuleExports::CJozRnModuleExports(const NetKind& kind) : m_kind(kind) {}

CJozRnModuleExports::~CJozRnModuleExports() = default;

bool CJozRnModuleExports::ResolvesInDrawing(const CString& handle)
{
    CADWrapper* cad = CadInterface::Get();
    return cad && cad->IsValidHandle(handle);
}

CString CJozRnModuleExports::EntityKey(const CString& handle)
{
    if (!ResolvesInDrawing(handle)) return CString();
    // The interface names its drawing only through this report.
    static CString reported;
    // Emptied first so that a drawing reported by an earlier call can't slip into this key. The
    // variable is static because the callback captures nothing and can only reach such storage.
    reported.Empty();
    CadInterface::Get()->ReportWorkingDatabase([](const ACHAR* address) { reported = CString(address); });
    // Upper case makes both spellings of a handle one entity: with reported text "D1", the handles
    // "2f" and "2F" both give "D1|2F". The caller's handle is not changed, as a copy is converted.
    return reported + u'|' + CString(handle).MakeUpper();
}

BOOL CJozRnModuleExports::UpdateEntityData(const CString& handle, CWnd*)
{
    if (!ResolvesInDrawing(handle)) return FALSE;
    CADWrapper* cad = CadInterface::Get();
    const CString app(m_kind.pipeRecordApp);
    // Must come before SetXData, since extended data can only be attached under a registered
    // application name.
    cad->RegisterApplication(app.GetString()); // false when it is registered already
    ResultBufferList record;
    if (cad->GetXData(handle, record, app.GetString())) return TRUE;

    // The least record: the application, three flags and no linked entity
    // (the handle text "0", as the drawing file keeps an empty handle, so
    // the record reads the same before and after saving).
    resbuf* chain = acutBuildList(1001, app.GetString(), 1071, Adesk::Int32(1), 1071, Adesk::Int32(0), 1071,
                                  Adesk::Int32(-1), 1005, u"0", 0);
    // The record takes its own copy, so the chain built above is released here, before the write
    // can return early.
    record.CopyFrom(chain);
    ResultBufferList::FreeChain(chain);
    if (!cad->SetXData(handle, record)) return FALSE;
    // Success is judged by reading the record back, not by the write's answer alone.
    ResultBufferList written;
    return cad->GetXData(handle, written, app.GetString()) ? TRUE : FALSE;
}

void CJozRnModuleExports::ResetArmatureDefaults()
{
    ClearArmatureSettings();
}

CArray<JozRnModule::tMainTheme> CJozRnModuleExports::GetPrintThemes()
{
    CArray<JozRnModule::tMainTheme> themes;
    themes.Copy(m_printThemes);
    return themes;
}

void CJozRnModuleExports::SetModuleConfig(const CString& config)
{
    m_moduleConfig = config;
}

void CJozRnModuleExports::SetMaterialLists(const CString& materialList, const CString& deactivatedList)
{
    m_materialList = materialList;
    m_deactivatedList = deactivatedList;
}

void CJozRnModuleExports::SetMaterialIndex(int rigid, int index)
{
    (rigid ? m_rigidIndex : m_flexibleIndex) = index;
}

void CJozRnModuleExports::SetCatalog(const CString& id, const CString& manufacturer)
{
    m_catalogId = id;
    m_catalogManufacturer = manufacturer;
}

void CJozRnModuleExports::GetMaterialName(int, int index, CString& name)
{
    name.Empty();
    if (index < 0) return;
    // Walks to entry `index` by its '|' separators. For "a#b#c#Steel#x|d#e#f#Copper" and index 1,
    // the first pass ends at 13 and sets start to 14, and the second takes "d#e#f#Copper".
    int start = 0;
    CString entry;
    for (int i = 0; i <= index; ++i) {
        // After the last entry start is one past the length, which ends the search. A start equal
        // to the length still counts as an entry, an empty one, as after a trailing '|'.
        if (start > m_materialList.GetLength()) return;
        int end = m_materialList.Find(u'|', start);
        if (end < 0) end = m_materialList.GetLength();
        entry = m_materialList.Mid(start, end - start);
        start = end + 1;
    }
    // Skips three '#' marks: in "d#e#f#Copper" partStart becomes 2, 4, then 6, and the name runs
    // from there to the next '#' or the entry's end, giving "Copper".
    int partStart = 0;
    for (int part = 0; part < 3; ++part) {
        const int hash = entry.Find(u'#', partStart);
        if (hash < 0) return;
        partStart = hash + 1;
    }
    const int end = entry.Find(u'#', partStart);
    name = entry.Mid(partStart, (end < 0 ? entry.GetLength() : end) - partStart);
}

void CJozRnModuleExports::GetMaterialSizes(int, int, CArray<JozRnModule::tMaterialSize>& entries)
{
    entries.RemoveAll();
}

BOOL CJozRnModuleExports::SelectSectionMaterial(CWnd*, int, int&, const CString&)
{
    return FALSE;
}

BOOL CJozRnModuleExports::EditPipeMaterials(CWnd*, int&, int&, CString&, CString&)
{
    return FALSE;
}

BOOL CJozRnModuleExports::EditModuleConfig(CString&)
{
    return FALSE;
}

void CJozRnModuleExports::GetCatalogText(CComboBox*, const CString&) {}

int CJozRnModuleExports::Activate(int)
{
    return 1;
}

BOOL CJozRnModuleExports::IsCalculated()
{
    return m_calculated ? TRUE : FALSE;
}

void CJozRnModuleExports::ResetResults()
{
    Messages.RemoveAll();
    m_calculated = false;
}

namespace {

// The findings replace the drawing's reports: one per open pipe end and per
// unconnected symbol (an error at its place), one for the pipes without the
// net's record; an error marker at each place.
void LeaveReports(CADWrapper& cad, int netId, const std::vector<JozRnModule::tMessage>& messages,
                  const std::vector<NetAnalysis::Finding>& findings)
{
    cad.EraseReports();
    std::vector<NetReport> reports;
    // messages[i] and findings[i] describe the same result, so both lists must keep their order;
    // the shorter one bounds the loop.
    for (std::size_t i = 0; i < messages.size() && i < findings.size(); ++i) {
        const NetAnalysis::Finding& f = findings[i];
        if (f.kind == NetAnalysis::Finding::Other) continue;
        NetReport r;
        r.firstText = messages[i].Text;
        switch (f.kind) {
        case NetAnalysis::Finding::OpenEnd:
            r.reportType = 2;
            if (!messages[i].Handles.IsEmpty()) r.handles.Add(messages[i].Handles[0]); // the pipe
            break;
        case NetAnalysis::Finding::UnconnectedSymbol:
            r.reportType = 2;
            if (!messages[i].Handle.IsEmpty()) r.handles.Add(messages[i].Handle);
            break;
        case NetAnalysis::Finding::PipesWithoutRecord:
            r.reportType = 0;
            r.handles.Copy(messages[i].Handles);
            break;
        case NetAnalysis::Finding::Other: break;
        }
        if (f.positioned) r.position = f.position;
        if (!r.handles.IsEmpty()) r.linkFlags[0] = 1;
        reports.push_back(r);
    }
    // The pointers are taken only once the vector is complete, because a push_back may move its
    // elements. The vector must stay alive until WriteReports returns.
    CArray<NetReport*> pointers;
    for (NetReport& r : reports) pointers.Add(&r);
    cad.WriteReports(netId, 0, pointers);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const tvkBasePoint3d& p = reports[i].position;
        // A marker needs finite coordinates, and the exact origin counts as no position; the
        // report itself is written either way.
        const bool usable = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
                            std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z) > 0.0;
        if (!usable) continue;
        const double at[3] = {p.x, p.y, p.z};
        cad.InsertReportDrawing(at, CString("Error"));
    }
}

} // namespace

void CJozRnModuleExports::Calculate()
{
    // Comes first so that the early return below leaves IsCalculated at FALSE and Messages with
    // just the one error.
    ResetResults();
    CADWrapper* cad = CadInterface::Get();
    if (!cad) {
        JozRnModule::tMessage m;
        m.Kind = JozRnModule::kError;
        m.Text = "Keine CAD-Schnittstelle vorhanden.";
        Messages.Add(m);
        return;
    }
    double unit = cad->GetDrawingUnit(true);
    if (!std::isfinite(unit) || unit <= 0.0) unit = 1.0; // the drawing variable's default
    bool error = false;
    std::vector<NetAnalysis::Finding> findings;
    const std::vector<JozRnModule::tMessage> messages =
        NetAnalysis::Analyse(NetDrawingWalk::Collect(*cad, m_kind), unit, &findings);
    for (const JozRnModule::tMessage& m : messages) {
        // One error is enough to fail the run, but the loop goes on so that the later messages are
        // kept as well.
        error = error || m.Kind == JozRnModule::kError;
        Messages.Add(m);
    }
    m_calculated = !error;
    // Runs after a failed check too, since the errors are what the drawing should show.
    LeaveReports(*cad, m_kind.insertNetId, messages, findings);
}

void CJozRnModuleExports::SetLabelKey(const CString& key)
{
    m_labelKey = key;
}

void CJozRnModuleExports::SetLabelTextHeight(double height)
{
    m_labelTextHeight = height;
}

void CJozRnModuleExports::DrawLabels() {}

BOOL CJozRnModuleExports::WriteAsdFile(const CString&)
{
    return FALSE;
}

void CJozRnModuleExports::FillMaterialExport(CASCIIExport&) {}

int CJozRnModuleExports::LinkHandles(const CString& first, const CString& second)
{
    const CString a = EntityKey(first), b = EntityKey(second);
    // Keys are compared rather than the texts passed in, so one handle in two spellings is not
    // linked to itself.
    if (a.IsEmpty() || b.IsEmpty() || a == b) return 0;
    // A handle has one partner: an old link of either side goes.
    for (const CString& key : {a, b}) {
        const auto old = m_links.find(key);
        // The partner's entry goes first, while old still holds its key. If A and B are linked and
        // A is now linked to C, both of their entries go and B is left without a partner.
        if (old != m_links.end()) m_links.erase(old->second), m_links.erase(old);
    }
    m_links[a] = b;
    m_links[b] = a;
    return 1;
}

BOOL CJozRnModuleExports::GetLinkedHandle(const CString& handle, CString& linked)
{
    const auto it = m_links.find(EntityKey(handle));
    if (it == m_links.end()) {
        linked.Empty();
        return FALSE;
    }
    // Cuts the drawing part off the stored key, so "D1|2F" gives "2F", in upper case whatever
    // spelling was linked. Searching from the end keeps this right even if the drawing part
    // contains a '|'.
    linked = it->second.Mid(it->second.ReverseFind(u'|') + 1);
    return TRUE;
}
