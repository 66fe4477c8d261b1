#pragma once
// CAllgProdaten: the general project data — number, EDP number, date text
// (dd.mm.yyyy), remarks, the five addresses (project, firm, client,
// architect, planner), the altitude above sea level, the management flag and
// the backup settings. It is the project core's own extension "AllgProdaten"
// of the project-data root, so it travels in the project file like every
// extension. Changing the altitude tells the modules (code 333).

#include "platform/projectcore/CProElex.h"

struct CProjektAdresse {
    CString name, laenderKz, plz, ort, strasse, telefon, fax, email, sachbearbeiter;
    bool operator==(const CProjektAdresse&) const = default;
};

class CAllgProdaten : public CProElex {
    DECLARE_DYNAMIC(CAllgProdaten)
public:
    enum { ADR_PROJEKT, ADR_FIRMA, ADR_BAUHERR, ADR_ARCHITEKT, ADR_PLANER, ADR_COUNT };
    static constexpr const char* ElexName = "AllgProdaten";

    CAllgProdaten() : CProElex(ElexName, 0) {}

    bool QueryTrueDefault() override { return true; }
    bool setProNode(CProNodeBase* node) override;
    CProNodeBase* CreateProNode() override;

    CString m_strProjektNr;
    CString m_strEdvNr;
    CString m_strDatum; // dd.mm.yyyy
    CString m_strBemerkungen;
    BOOL m_bProjektverwaltung = FALSE; // managed by the outside project management program
    CProjektAdresse m_adressen[ADR_COUNT];

    int hoeheNN() const { return m_nHoeheNN; }
    void setHoeheNN(int metres); // tells the modules when it changes

    int getMaxAnzahlSicherungskopien() const { return m_nMaxSicherungen; }
    void setMaxAnzahlSicherungskopien(int count) { m_nMaxSicherungen = count < 0 ? 0 : count; }
    int getNummerLetzterSicherungskopie() const { return m_nLetzteSicherung; }
    void setNummerLetzterSicherungskopie(int number) { m_nLetzteSicherung = number; }

    CProjektAdresse* GetAdresse(int index) { return (index >= 0 && index < ADR_COUNT) ? &m_adressen[index] : nullptr; }

private:
    int m_nHoeheNN = 0;
    int m_nMaxSicherungen = 0;
    int m_nLetzteSicherung = 0;
};
