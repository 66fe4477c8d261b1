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

    // How the project is built up and shown: building sections used, the
    // apartment setting (0 none, 1 used, 2 and more fixed by a module), and
    // the CAD display settings of the frame's commands.
    bool useBauabschnitte() const { return m_bBauabschnitte; }
    void setUseBauabschnitte(bool use) { m_bBauabschnitte = use; }
    int getWohnungen() const { return m_nWohnungen; }
    void setWohnungen(int value) { m_nWohnungen = value < 0 ? 0 : value; }
    bool useWohnungen() const { return m_nWohnungen != 0; }
    bool getZeigeElementInCAD() const { return m_bZeigeElementInCAD; }
    void setZeigeElementInCAD(bool on) { m_bZeigeElementInCAD = on; }
    bool istZoomFunktion() const { return m_bZoomElementInCAD; }
    void setZoomElementInCAD(bool on) { m_bZoomElementInCAD = on; }
    bool getPickWasCalled() const { return m_bPickWasCalled; }
    void setPickWasCalled(bool called) { m_bPickWasCalled = called; }
    // The drawing the project belongs to; empty without one.
    const CString& getZeichnung() const { return m_strZeichnung; }
    void setZeichnung(const CString& name) { m_strZeichnung = name; }
    // Calculation suspended: the modules do not recalculate after each change.
    bool isBerechnungAusgesetzt() const { return m_bBerechnungAus; }
    void setBerechnungAusgesetzt(bool off) { m_bBerechnungAus = off; }

    CProjektAdresse* GetAdresse(int index) { return (index >= 0 && index < ADR_COUNT) ? &m_adressen[index] : nullptr; }

private:
    int m_nHoeheNN = 0;
    int m_nMaxSicherungen = 0;
    int m_nLetzteSicherung = 0;
    bool m_bBauabschnitte = false;
    int m_nWohnungen = 0;
    bool m_bZeigeElementInCAD = false;
    bool m_bZoomElementInCAD = false;
    bool m_bPickWasCalled = false;
    bool m_bBerechnungAus = false;
    CString m_strZeichnung;
};
