// The per-net parts of the run: construction, the lists of a run and the
// forwards of the label slots to each net's record writers.
#include "scheme/drawing/CSgDrawingGas.h"
#include "scheme/drawing/CSgDrawingHeating.h"
#include "scheme/drawing/CSgDrawingSanitary.h"
#include "scheme/drawing/CSgDrawingSewerage.h"

// The label slots hand over to the net's writers.
#define SG_FORWARD_LABEL_SLOTS(Class)                                                                      \
    BOOL Class::SetPipeLabelData(int medium, double length, const AcDbObjectId& pipe)                       \
    {                                                                                                      \
        return WritePipeLabel(medium, length, pipe);                                                       \
    }                                                                                                      \
    void Class::SetSectionLabelData(SG::tSection& section) { WriteSectionLabel(section); }                 \
    BOOL Class::SetComponentLabelData(const AcDbObjectId& symbolEntity, const AcDbObjectId& label)         \
    {                                                                                                      \
        return WriteComponentLabel(symbolEntity, label);                                                   \
    }

// Each expansion defines the three label slots of one class. The writer names are looked up inside
// that class, so the same text reaches each net's own static writers.
SG_FORWARD_LABEL_SLOTS(CSgDrawingSanitary)
SG_FORWARD_LABEL_SLOTS(CSgDrawingHeating)
SG_FORWARD_LABEL_SLOTS(CSgDrawingGas)
SG_FORWARD_LABEL_SLOTS(CSgDrawingSewerage)
#undef SG_FORWARD_LABEL_SLOTS

CSgDrawingSanitary::CSgDrawingSanitary(CSgFiler* filer) : CSgDrawingCommon(filer) {}
CSgDrawingSanitary::~CSgDrawingSanitary() = default;

// Calls the base body directly, since the common class overrides Reset only to forward there, then
// empties what a run has gathered.
void CSgDrawingSanitary::Reset()
{
    CSgDrawing::Reset();
    for (auto* list : {&m_waterHeaters, &m_houseConnections, &m_mainManifolds, &m_waterMeterBoards, &m_gardenValves,
                       &m_pipeRunManifolds})
        list->RemoveAll();
    // Clearing removes the entries but keeps the map's comparison function, so the map can be
    // filled again at once.
    m_warmWaterSides.clear();
    m_hookedChains.clear();
    // The vector owns its symbols, so this destroys them; a pointer to one of them must not be
    // used after Reset.
    m_planSymbols.clear();
}

CSgDrawingHeating::CSgDrawingHeating(CSgFiler* filer) : CSgDrawingCommon(filer) {}
CSgDrawingHeating::~CSgDrawingHeating() = default;

void CSgDrawingHeating::Reset()
{
    CSgDrawing::Reset();
    m_heatSources.RemoveAll();
    m_mainManifolds.RemoveAll();
    // A plain pointer keeps its value until it is overwritten, so without this a tank from the
    // previous run would still be named here.
    m_hotWaterTank = nullptr;
    m_bufferTank = nullptr;
}

CSgDrawingGas::CSgDrawingGas(CSgFiler* filer) : CSgDrawingCommon(filer) {}
CSgDrawingGas::~CSgDrawingGas() = default;

// Drops the shut-offs, boards and outside symbol found by the last check, so that the next run
// starts with none.
void CSgDrawingGas::Reset()
{
    CSgDrawing::Reset();
    m_mainShutOffs.RemoveAll();
    m_meterBoards.RemoveAll();
    m_outsideBuilding = nullptr;
}

CSgDrawingSewerage::CSgDrawingSewerage(CSgFiler* filer) : CSgDrawingCommon(filer) {}
CSgDrawingSewerage::~CSgDrawingSewerage() = default;

void CSgDrawingSewerage::Reset()
{
    CSgDrawing::Reset();
    // The one list this class adds to the base reset; left filled, it would carry the last run's
    // connections into the next.
    m_houseConnections.RemoveAll();
}
