#pragma once
// The element classes the modules cast to. Each keeps its data in the
// element's properties, so the project file needs nothing of its own for
// them; CProjekt::CreateProElement makes the class that fits the type.

#include "platform/projectcore/CProElement.h"
#include "platform/projectcore/ProElementTypes.h"

#include <vector>

class CProjekt;

#define PROJECTCORE_ELEMENT_CLASS(Name)                               \
    class Name : public CProElement {                                 \
        DECLARE_DYNAMIC(Name)                                         \
    protected:                                                        \
        friend class ProjectTree;                                     \
        Name(int type, int pin, ProjectTree* tree) : CProElement(type, pin, tree) {}

PROJECTCORE_ELEMENT_CLASS(CGebaeude)
};

// Sections, storeys and apartments label themselves in the connected drawing
// (CadDrawing.h): TRUE when the label is there; `message` the German text to
// show, empty when there is none (no CAD program, or it offers no labels).
PROJECTCORE_ELEMENT_CLASS(CBauabschnitt)
public:
    // The section's name.
    BOOL Beschriften(CString* message = nullptr);
};

PROJECTCORE_ELEMENT_CLASS(CWohnung)
public:
    // The apartment's name and its number of rooms.
    BOOL Beschriften(CString* message = nullptr);
};

PROJECTCORE_ELEMENT_CLASS(CKessel)
};

PROJECTCORE_ELEMENT_CLASS(CVerteiler)
};

// Storey: height and slab thickness in metres, the height negative below
// ground. Its number is a label: the trees show it before the name
// ("0 - Erdgeschoss"), as the schemes' storey rows show it.
PROJECTCORE_ELEMENT_CLASS(Geschoss)
public:
    CString GetLabelPrefix() const override { return CString::Formatted("%i", getNummer()); }
    static constexpr int PropHoehe = KivPropId("GEHO");
    static constexpr int PropDeckendicke = KivPropId("DEDI");
    double getGeHoehe() const { return GetDblProp(PropHoehe); }
    void setGeHoehe(double metres) { SetDblProp(PropHoehe, metres); }
    double getDeDicke() const { return GetDblProp(PropDeckendicke); }
    void setDeDicke(double metres) { SetDblProp(PropDeckendicke, metres); }
    // The storey's name and height.
    BOOL Beschriften(CString* message = nullptr);
};

PROJECTCORE_ELEMENT_CLASS(Raum)
};

// Heating riser: flow temperature and return temperatures by index.
PROJECTCORE_ELEMENT_CLASS(CStrang)
public:
    static constexpr int PropVorlauf = KivPropId("VLTE");
    static constexpr int PropRuecklauf0 = KivPropId("RLT0"); // + index
    double getHeizTemperatur() const { return GetDblProp(PropVorlauf); }
    void setHeizTemperatur(double value) { SetDblProp(PropVorlauf, value); }
    double getRuecklauf(int index) const { return GetDblProp(PropRuecklauf0 + index); }
    void setRuecklauf(double value, int index) { SetDblProp(PropRuecklauf0 + index, value); }
};

PROJECTCORE_ELEMENT_CLASS(CStrangTw)
};

PROJECTCORE_ELEMENT_CLASS(CStrangGas)
};

PROJECTCORE_ELEMENT_CLASS(CStrangAw)
};

// One autosave entry below the autosave root: Save keeps the project as it
// is now (without the autosave branch) inside the project. An entry made by
// rebuildChilds names a project file on disk instead of holding a copy.
PROJECTCORE_ELEMENT_CLASS(CAutoSavePrj)
public:
    static constexpr int PropDaten = KivPropId("ASDA");
    static constexpr int PropZeit = KivPropId("ASZT");
    static constexpr int PropNummer = KivPropId("ASNR");
    static constexpr int PropDatei = KivPropId("ASDT");
    // FALSE when the element is not in a project.
    BOOL Save();
    CString GetSavedText() const { return GetStrProp(PropDaten); }
    CString GetSourceFile() const { return GetStrProp(PropDatei); }
    // The restore list made anew when the project holds no autosave copy
    // (a project that crashed before its first autosave): one entry per
    // existing project file of `files` (the project's own file and its
    // backups), in that order, named by its path, with its time. Files that
    // are no project file or too large are left out; entries already there
    // stay. Answers the number of entries added.
    static int rebuildChilds(CProjekt& prj, const std::vector<CString>& files);
};

#undef PROJECTCORE_ELEMENT_CLASS
