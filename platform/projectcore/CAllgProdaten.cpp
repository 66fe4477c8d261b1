/*
 * Carries the general project data between the object's members and a node of the project tree.
 * CreateProNode writes the members as attributes and adds one child node per address; setProNode
 * reads them back under the same names, so a name changed on one side only loses its value.
 * Setting the altitude through setHoeheNN also informs the project, which is reached through the
 * element and its tree.
 */
#include "platform/projectcore/CAllgProdaten.h"

#include "platform/projectcore/CKivExtensionModule.h"
#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/CProjekt.h"
#include "platform/projectcore/ProjectTree.h"

IMPLEMENT_DYNAMIC(CAllgProdaten, CProElex)

namespace {
// In the order of the ADR_ enum: the same index picks the node name here and the entry in
// m_adressen. Reordering one without the other would swap addresses in projects already saved.
const char* const kAddressNodes[CAllgProdaten::ADR_COUNT] = {"Projekt", "Firma", "Bauherr", "Architekt", "Planer"};

// readAddress mirrors this list; a new field needs a line in both.
void writeAddress(CProNodeBase& node, const CProjektAdresse& a)
{
    node.AddAttr("Name", a.name);
    node.AddAttr("LKZ", a.laenderKz);
    node.AddAttr("PLZ", a.plz);
    node.AddAttr("Ort", a.ort);
    node.AddAttr("Strasse", a.strasse);
    node.AddAttr("Telefon", a.telefon);
    node.AddAttr("Fax", a.fax);
    node.AddAttr("EMail", a.email);
    node.AddAttr("Sachbearbeiter", a.sachbearbeiter);
}

void readAddress(const CNode& node, CProjektAdresse& a)
{
    a.name = node.GetStrValue("Name");
    a.laenderKz = node.GetStrValue("LKZ");
    a.plz = node.GetStrValue("PLZ");
    a.ort = node.GetStrValue("Ort");
    a.strasse = node.GetStrValue("Strasse");
    a.telefon = node.GetStrValue("Telefon");
    a.fax = node.GetStrValue("Fax");
    a.email = node.GetStrValue("EMail");
    a.sachbearbeiter = node.GetStrValue("Sachbearbeiter");
}
} // namespace

void CAllgProdaten::setHoeheNN(int metres)
{
    // Setting the same altitude again sends no message.
    if (metres == m_nHoeheNN) return;
    // Stored before the message goes out, so a module that asks for the altitude while handling it
    // gets the new value.
    m_nHoeheNN = metres;
    // Without an element or a tree there is no project to tell; the value is then just kept.
    CProjekt* prj = GetElement() && GetElement()->GetTree() ? GetElement()->GetTree()->GetProjekt() : nullptr;
    if (prj) prj->ProjectDataChanged(GENERAL_DATA_CHANGED_CODE);
}

CProNodeBase* CAllgProdaten::CreateProNode()
{
    // The object keeps no pointer to the node; it passes to the caller.
    auto* node = new CProNodeBase(ElexName);
    node->AddAttr("ProjektNr", m_strProjektNr);
    node->AddAttr("EdvNr", m_strEdvNr);
    node->AddAttr("Datum", m_strDatum);
    const CProjekt* prj = GetElement() && GetElement()->GetTree() ? GetElement()->GetTree()->GetProjekt() : nullptr;
    // When the project is saved without comments an empty text is written, while the member keeps
    // its remarks. Reading such a node back leaves the remarks empty. Without a project the
    // remarks are written.
    node->AddAttr("Bemerkungen", prj && prj->IsSavingWithoutComments() ? CString() : m_strBemerkungen);
    node->AddAttr("Projektverwaltung", m_bProjektverwaltung ? 1 : 0);
    node->AddAttr("HoeheNN", m_nHoeheNN);
    node->AddAttr("MaxSicherungen", m_nMaxSicherungen);
    node->AddAttr("LetzteSicherung", m_nLetzteSicherung);
    node->AddAttr("Bauabschnitte", m_bBauabschnitte ? 1 : 0);
    node->AddAttr("Wohnungen", m_nWohnungen);
    node->AddAttr("ZeigeInCAD", m_bZeigeElementInCAD ? 1 : 0);
    node->AddAttr("ZoomInCAD", m_bZoomElementInCAD ? 1 : 0);
    node->AddAttr("PickGerufen", m_bPickWasCalled ? 1 : 0);
    node->AddAttr("BerechnungAus", m_bBerechnungAus ? 1 : 0);
    node->AddAttr("Zeichnung", m_strZeichnung);
    // Each address gets its node, even when its fields are empty.
    for (int i = 0; i < ADR_COUNT; ++i) writeAddress(*node->AddChild(kAddressNodes[i]), m_adressen[i]);
    return node;
}

bool CAllgProdaten::setProNode(CProNodeBase* node)
{
    // A null node is refused before any member is touched.
    if (!node) return false;
    m_strProjektNr = node->GetStrValue("ProjektNr");
    m_strEdvNr = node->GetStrValue("EdvNr");
    m_strDatum = node->GetStrValue("Datum");
    m_strBemerkungen = node->GetStrValue("Bemerkungen");
    m_bProjektverwaltung = node->GetIntValue("Projektverwaltung") != 0;
    // Read quietly: reading a project is no change of its data.
    m_nHoeheNN = node->GetIntValue("HoeheNN");
    // Read through the setter, which turns a negative count into 0, so -3 in the file becomes 0.
    // The apartment setting below is treated the same way.
    setMaxAnzahlSicherungskopien(node->GetIntValue("MaxSicherungen"));
    m_nLetzteSicherung = node->GetIntValue("LetzteSicherung");
    m_bBauabschnitte = node->GetIntValue("Bauabschnitte") != 0;
    setWohnungen(node->GetIntValue("Wohnungen"));
    m_bZeigeElementInCAD = node->GetIntValue("ZeigeInCAD") != 0;
    m_bZoomElementInCAD = node->GetIntValue("ZoomInCAD") != 0;
    m_bPickWasCalled = node->GetIntValue("PickGerufen") != 0;
    m_bBerechnungAus = node->GetIntValue("BerechnungAus") != 0;
    m_strZeichnung = node->GetStrValue("Zeichnung");
    for (int i = 0; i < ADR_COUNT; ++i) {
        // Emptied first, so that an address whose node is missing does not keep the values it had
        // before the read.
        m_adressen[i] = CProjektAdresse();
        if (const CNode* a = node->FindChild(kAddressNodes[i])) readAddress(*a, m_adressen[i]);
    }
    // The method takes ownership of the node it is given; the caller must not use it after true is
    // returned.
    delete node;
    return true;
}
