// Pipe labels while the chains are drawn: the net's pipe record on the
// drawn pipe and the pipe's section for the labelling pass.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"

#include "scheme/cadtools/CPipeConnector.h"
#include "scheme/cadtools/MediumDictKey.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/arx/AcDbEntity.h"
#include "platform/arx/AcDbLine.h"
#include "platform/cadkit/RESBUFCLASS.h"
#include "platform/cadkit/tvkLayerUtil.h"

#include <cstring>
#include <map>

namespace {
// The fixed length of the connection lines at symbols (see the records).
constexpr double kConnectionLineLength = 0.11335;
} // namespace

// A drawing without a filer is switched on -1 and so gets the empty code, like an unknown net
// type.
CString CSgDrawing::GetNetCode() const
{
    switch (m_filer ? m_filer->NetType : -1) {
    case 0: return u"TW";
    case 1: return u"HZ";
    case 2: return u"GAS";
    case 3: return u"AW";
    default: return CString();
    }
}

// Writes the section's length onto the drawn pipe and records the section for labelling. In storey
// 0 a cellar material from the settings is merged in first. Callers that pass -1 as the storey
// bypass the cellar rule.
void CSgDrawing::LabelPipe(int medium, const SG::tSection& section, const AcDbObjectId& pipe, int storey)
{
    SetPipeLabelData(medium, section.Length, pipe);
    const SG::tSection& cellar = m_filer->Settings.KellerMaterial;
    if (storey == 0 && cellar.HasMaterialOrDim(0)) {
        // The merge is done on a copy, because the section passed in still belongs to its riser or
        // symbol.
        SG::tSection copy = section;
        copy.Merge(cellar, false);
        AddStrangSection(medium, copy, pipe, FALSE);
    } else {
        AddStrangSection(medium, section, pipe, FALSE);
    }
}

// Labels a pipe between two chain places. Its section is the sum over the chain or, if not summed,
// the Section0 of the symbol at `to`; the Section1 of the symbols at both ends is added in either
// case.
void CSgDrawing::LabelChainPiece(SG::tSymbolChain& chain, int from, int to, const AcDbObjectId& pipe, BOOL summed)
{
    // An index outside the chain and an entity without a symbol both give null, so such an end
    // simply adds nothing.
    auto symbolAt = [&chain](int index) -> const SG::tSymbol* {
        return index >= 0 && index < chain.Entities.GetSize() ? chain.Entities[index].Symbol : nullptr;
    };
    SG::tSection section;
    if (summed) SumChainSections(chain, from, to, section, nullptr);
    else if (const SG::tSymbol* last = symbolAt(to)) section = last->Section0;
    if (const SG::tSymbol* first = symbolAt(from)) section.Add(first->Section1);
    if (const SG::tSymbol* last = symbolAt(to)) section.Add(last->Section1);
    LabelPipe(chain.Medium, section, pipe, -1);
}

void CSgDrawing::LabelChainPipe(SG::tSymbolChain& chain, const SG::tSection& section, const AcDbObjectId& pipe,
                                int storey)
{
    LabelPipe(chain.Medium, section, pipe, storey);
}

void CSgDrawing::LabelConnectionLine(int medium, const AcDbObjectId& line)
{
    // Gas, medium 8192, gets no length record on its connection lines.
    if (medium == 8192) return;
    SetPipeLabelData(medium, kConnectionLineLength, line);
}

void CSgDrawing::LabelShortLine(int medium, const AcDbObjectId& line)
{
    // The length stands for a tenth of a drawing unit in metres: 0.5 metres per unit gives 0.05.
    SetPipeLabelData(medium, m_state->MetresPerUnit * 0.1, line);
}

BOOL CSgDrawing::HasXData(const AcDbObjectId& id, const CString& application)
{
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return FALSE;
    // The list returned by xData belongs to the caller, so it is released below once its presence
    // is known.
    resbuf* data = object->xData(application.GetString());
    object->close();
    if (!data) return FALSE;
    acutRelRb(data);
    return TRUE;
}

void CSgDrawing::MergeSection(SG::tSection& into, const SG::tSection& from, BOOL addBends)
{
    into.Merge(from, addBends != FALSE);
}

// Writes a standard component's record with the handle of the linked object and, if given, a
// binary chunk. The record is complete before the entity is opened for write, and a chunk of wrong
// length is refused before anything is built.
BOOL CSgDrawing::WriteStandardComponentXData(const AcDbObjectId& entity, const AcDbObjectId& linked,
                                             const void* chunk, int chunkLength)
{
    // Extended data holds binary chunks of at most 127 bytes.
    if (chunk && (chunkLength < 0 || chunkLength > 127)) return FALSE;
    RESBUFCLASS record;
    // Extended data has to begin with the application name, and the 1002 braces must be balanced,
    // so the order of these entries matters.
    record.Add(1001, u"TORVEK");
    record.Add(1002, u"{");
    record.Add(1000, CString());
    record.Add(1000, u"Standard Bauteile");
    record.Add(1000, CString());
    record.Add(1002, u"}");
    record.Add(1005, ToHandle(linked));
    if (chunk && chunkLength > 0) {
        resbuf* binary = acutNewRb(1004);
        binary->resval.rbinary.clen = static_cast<short>(chunkLength);
        binary->resval.rbinary.buf = new char[static_cast<size_t>(chunkLength)];
        std::memcpy(binary->resval.rbinary.buf, chunk, static_cast<size_t>(chunkLength));
        record.Add(binary);
        acutRelRb(binary);
    }
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, entity, AcDb::kForWrite) != Acad::eOk) return FALSE;
    // setXData replaces the data of the application named in the record; that of other
    // applications stays on the entity.
    const BOOL done = e->setXData(record) == Acad::eOk ? TRUE : FALSE;
    e->close();
    return done;
}

// Records one section for all lines of a symbol. In storey 0 the cellar material comes first, then
// Section0, then Section1, whichever first has a material or dimension; with none of them nothing
// is recorded.
void CSgDrawing::AddSymbolLineSections(const SG::tSymbol& symbol)
{
    const SG::tSymbolDrawData* data = symbol.GetDrawData();
    if (!data) return;
    const SG::tSection& cellar = m_filer->Settings.KellerMaterial;
    const SG::tSection* section = nullptr;
    if (symbol.RunTime.Pos.Storey == 0 && cellar.HasMaterialOrDim(0)) section = &cellar;
    else if (symbol.Section0.HasMaterialOrDim(0)) section = &symbol.Section0;
    else if (symbol.Section1.HasMaterialOrDim(0)) section = &symbol.Section1;
    if (!section) return;
    // The medium is worked out once per layer, as a symbol's lines often share one.
    std::map<AcDbObjectId, int> typeOfLayer;
    for (INT_PTR i = 0; i < data->Entities.GetSize(); ++i) {
        const AcDbObjectId id = FromRecordId(data->Entities[i]);
        AcDbLine* line = nullptr;
        // Opening as a line fails for other kinds of entity, which passes over the symbol's blocks
        // and texts.
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        const AcDbObjectId layer = line->layerId();
        line->close();
        auto it = typeOfLayer.find(layer);
        if (it == typeOfLayer.end()) {
            CString code;
            // The line itself holds no medium here; it is derived from the layer's name through
            // the medium code.
            GetMediumDictKey(tvkLayerUtil::getLayername(layer), code);
            it = typeOfLayer.emplace(layer, static_cast<int>(CPipeConnector::GetPipeTypeOfMediumCode(code.GetString())))
                     .first;
        }
        AddSymbolSection(it->second, *section, id);
    }
}

// Gives the symbol's lines the short-line length, except those that `connections` names as
// connection lines for one of the drawing's media. Without `connections` all its lines count as
// short.
void CSgDrawing::LabelSymbolLines(const SG::tSymbol& symbol, const SgDraw::tHeaterConn* connections)
{
    const SG::tSymbolDrawData* data = symbol.GetDrawData();
    if (!data) return;
    for (INT_PTR i = 0; i < data->Entities.GetSize(); ++i) {
        const AcDbObjectId id = FromRecordId(data->Entities[i]);
        // The class is read from the id, so the entity needn't be opened; the test is for AcDbLine
        // exactly.
        if (id.objectClass() != AcDbLine::desc()) continue;
        bool connection = false;
        for (INT_PTR m = 0; connections && m < m_state->MediumOrder.GetSize() && !connection; ++m)
            connection = connections->GetLine(static_cast<int>(m_state->MediumOrder[m])) == id;
        if (!connection) LabelShortLine(0, id);
    }
}
