// The generator filled from outside: a heating scheme built from a project
// file's building or from a building dragged onto it, and a drinking-water
// or waste-water scheme taken over from the other net. Each import takes
// one undo checkpoint and notes the storeys and strangs the document
// appended, so that undo and redo take the project's elements out and back;
// a refused one goes back to its checkpoint.

#include "scheme/editor/CDlgSchemeGenerator.h"

#include "platform/basekit/Node.h"
#include "platform/mfc/win/CFileDialog.h"
#include "platform/mfc/win/MessageBox.h"
#include "platform/model3d/HmVersion.h"
#include "scheme/drawing/SymbolPropsCache.h"
#include "scheme/editor/GeneratorTexts.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/SgMedium.h"
#include "scheme/model/SgStorey.h"
#include "scheme/model/SgStrangSide.h"
#include "scheme/model/SgTranslate.h"
#include "scheme/model/module/CJozUiModule.h"
#include "scheme/model/module/CZeqNetHeating.h"

#include <memory>

using SG::Translate;

namespace {

// The project's scheme is taken over by another net: the symbols the net
// cannot use leave their side, the house connections change blocks, and
// materials, dimensions and usage units start afresh.
void adaptSymbols(CSgFiler& scheme, int netType, const SymbolPropsCache& props)
{
    const unsigned int medium = static_cast<unsigned int>(GetNetMedium(netType));
    for (int s = 0; s < scheme.GetStoreyCount(); ++s) {
        SG::tStorey& storey = scheme.GetStorey(s);
        for (INT_PTR r = 0; r < storey.Strangs.GetSize(); ++r) {
            for (SG::tStrangSide& side : storey.Strangs[r].Sides) {
                // Runs backwards because a removal shortens the array; the indices still to be
                // visited stay valid.
                for (INT_PTR i = side.Symbols.GetSize() - 1; i >= 0; --i) {
                    SG::tSymbol& symbol = side.Symbols[i];
                    // The two connection blocks trade places, and the else keeps a block just
                    // changed from being changed back. Neither they nor symbols of type eSymOther
                    // are tested against the medium.
                    if (symbol.Is(SG::eSymHouseConnection)) {
                        symbol.SetBlockName(CString("S_98"));
                    } else if (symbol.Is(SG::eSymS98)) {
                        symbol.SetBlockName(CString("EN806_HouseConnection"));
                    } else if (!symbol.Is(SG::eSymOther) &&
                               !IsMediumMatch(static_cast<unsigned int>(FindSymbolProps(props, symbol.BlockName).Media),
                                              medium, FALSE)) {
                        // The symbol reference is no longer valid after the removal, so the rest
                        // of the loop body is skipped. The other symbols keep their keys.
                        side.RemoveSymbol(symbol.Key, false);
                        continue;
                    }
                    for (SG::tSection* section : {&symbol.Section0, &symbol.Section1}) {
                        section->MatInd = -1;
                        section->Dim[0] = 0;
                        section->UseDefaultMat = 1;
                    }
                    symbol.ConsumUnitId = 0;
                }
            }
        }
    }
}

// Adds a symbol after the last one on the given side of storey 0, strang 0. After a last key of 4
// it gets 5, and on an empty side 0.
void appendSymbol(CSgFiler& scheme, int side, const char* block)
{
    SG::tStrangSide& target = scheme.GetStrang(0, 0).GetSide(side);
    SG::tSymbol symbol;
    symbol.SetBlockName(CString(block));
    symbol.Key = target.Symbols.IsEmpty() ? 0 : target.Symbols[target.Symbols.GetSize() - 1].Key + 1;
    target.AddSymbol(symbol);
}

} // namespace

// Chooses the import by net: heating reads a building file, while drinking water and waste water
// each ask to take over the other's scheme.
void CDlgSchemeGenerator::OnImport()
{
    if (!m_scheme) return;
    if (m_scheme->Is(SG::eNetHeating)) {
        ImportBuildingFile();
        return;
    }
    const bool drinking = m_scheme->Is(SG::eNetDrinkingWater) != FALSE;
    if (!drinking && !m_scheme->Is(SG::eNetWasteWater)) return; // gas imports nothing
    const CString question = drinking ? Translate("Soll das Schema aus dem Bereich Abwasser importiert werden?")
                                      : Translate("Soll das Schema aus dem Bereich Trinkwasser importiert werden?");
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The other net's scheme text reaches the generator only from its view
    // (WM_SG_IMPORT_SCHEME); here there is none, so nothing is read and
    // nothing changes.
    ImportSchemeFromNet(drinking ? SG::eNetWasteWater : SG::eNetDrinkingWater, CString());
}

// Returns 1 when a building was taken over and 0 when the dialog was cancelled or the import
// failed. The checkpoint follows the file dialog, so cancelling leaves the history untouched.
int CDlgSchemeGenerator::ImportBuildingFile()
{
    if (!m_scheme) return 0;
    const CString filter = CString::Formatted("%s (*.pro)|*.pro;*.voz|", Translate("Gebäudetechnik-Dateien"));
    CFileDialog dialog(TRUE, u"pro", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLESIZING,
                       filter.GetString(), nullptr);
    const CString title = Translate("Gebäude importieren");
    // The dialog structure stores just the pointer, so the title string has to live until DoModal
    // returns.
    dialog.m_ofn.lpstrTitle = title.GetString();
    if (dialog.DoModal() != IDOK) return 0;
    CheckpointUndo();
    // The error text is shared by all schemes. Emptied here, it can afterwards only come from this
    // import, and if it is still empty a general message is shown.
    CSgFiler::SchemeErrorText.Empty();
    // The counts before the import separate old from new: with 2 storeys before and 5 after,
    // storeys 2 to 4 were appended.
    const int storeys = m_scheme->GetStoreyCount();
    const int strangs = m_scheme->GetStrangCount();
    const BOOL built = m_scheme->ImportBuildingFile(dialog.GetPathName());
    // Noted even when the import failed, and before the rollback, so that the history knows of
    // storeys and strangs a broken-off import had already appended.
    m_history.NoteAppended(storeys, strangs);
    if (!built) {
        m_history.Rollback();
        if (CSgFiler::SchemeErrorText.IsEmpty())
            AfxMessageBox(Translate("Fehler beim Lesen der Datei."), MB_OK | MB_ICONERROR);
        else
            AfxMessageBox(CSgFiler::SchemeErrorText, MB_OK | MB_ICONWARNING);
        return 0;
    }
    RebuildGrid();
    SelectPalettePage();
    MarkModified();
    return 1;
}

// Builds the scheme from a project building dropped on the generator. The building data is fetched
// before the checkpoint, so an element without any leaves the history alone.
LRESULT CDlgSchemeGenerator::OnBuildingDropped(WPARAM, CProElement* element)
{
    if (!m_scheme || !element || !m_scheme->Is(SG::eNetHeating)) return 0;
    auto* heating = dynamic_cast<CZeqNetHeating*>(CJozUiModule::GetImplPtr()->GetZeqModule(SG::eNetHeating));
    if (!heating) return 0;
    CNode* raw = nullptr;
    if (!heating->GetBuildingData(element, raw) || !raw) {
        // The call may report failure and still have handed over a node; deleting null does no
        // harm.
        delete raw;
        return 0;
    }
    const std::unique_ptr<CNode> building(raw);
    CheckpointUndo();
    const int storeys = m_scheme->GetStoreyCount();
    const int strangs = m_scheme->GetStrangCount();
    const BOOL built = m_scheme->ImportBuilding(*building);
    m_history.NoteAppended(storeys, strangs);
    if (!built) {
        m_history.Rollback();
        return 0;
    }
    // Goes through the radiators of all strangs once the import has succeeded and reports the
    // linked ones as placed. A failed import has returned by then and marks nothing.
    CArrayEx<SG::tSymbol*> radiators;
    for (int strang = 0; strang < m_scheme->GetStrangCount(); ++strang)
        CJozUiModule::GetImplPtr()->CollectRadiatorSymbols(m_scheme, radiators, strang);
    for (INT_PTR i = 0; i < radiators.GetSize(); ++i)
        if (radiators[i]->Pin > 0) heating->SetPlacedInScheme(radiators[i]->Pin, 1);
    RebuildGrid();
    return 1;
}

// The text arrives as a pointer to a null-terminated UTF-16 string in the message parameter. It is
// copied into a CString here and not freed.
LRESULT CDlgSchemeGenerator::OnImportScheme(WPARAM sourceNet, LPARAM text)
{
    if (!text) return 0;
    return ImportSchemeFromNet(static_cast<int>(sourceNet), CString(reinterpret_cast<const char16_t*>(text)));
}

// Reads the other net's scheme into this one and then turns it back into a scheme of its own net.
// What belongs to the own net has to be saved before the read, which switches the net. Empty text
// returns 0 before a checkpoint is taken.
int CDlgSchemeGenerator::ImportSchemeFromNet(int sourceNet, const CString& text)
{
    if (!m_scheme || text.IsEmpty()) return 0;
    const int netType = m_scheme->NetType;
    CheckpointUndo();
    // A copy, not a reference, because the read replaces the settings in the scheme.
    const SG::tSchemeSettings settings = m_scheme->Settings;
    // The symbol files of this scheme's net, before the read sets the source net.
    const CString prefix = m_scheme->GetSymbolPrefix();
    const CString key = m_scheme->GetGeneratorKey();
    const int storeys = m_scheme->GetStoreyCount();
    const int strangs = m_scheme->GetStrangCount();
    const BOOL read = m_scheme->ReadFromString(text, sourceNet);
    m_history.NoteAppended(storeys, strangs);
    if (!read) {
        m_history.Rollback();
        return 0;
    }
    SymbolPropsCache props;
    // Loaded with the prefix and key saved before the read, so symbols are judged by what this net
    // can use and not by the source net.
    LoadSymbolProps(props, prefix, key);
    adaptSymbols(*m_scheme, netType, props);
    m_scheme->SetNetType(netType);
    if (!m_scheme->IsEmpty()) {
        if (netType == SG::eNetDrinkingWater) {
            for (int i = 0; i < m_scheme->GetStrangCount(); ++i) m_scheme->GetStrangData(i).TW.MaxPipeType = 32;
            // A water heater is added only if the scheme taken over has none. The indirect block
            // is used for versions 5 and 6 or when the mode is 0, otherwise the direct one.
            if (!m_scheme->GetSymbolOfType(SG::eSymWaterHeater)) {
                const bool indirect = HmVersionIs(6) || HmVersionIs(5) || m_waterHeaterMode == 0;
                appendSymbol(*m_scheme, SG::eSideRight, indirect ? "WWB_Indirekt" : "EN806_WWB_Direkt");
            }
        } else if (netType == SG::eNetWasteWater && !m_scheme->GetSymbolOfType(SG::eSymS98)) {
            appendSymbol(*m_scheme, SG::eSideLeft, "S_98");
        }
    }
    // The own settings return after a change of net; a text from the same net keeps the settings
    // it brought.
    if (sourceNet != netType) m_scheme->Settings = settings;
    // The stored index was chosen for another set of strangs, so the scheme starts again at strang
    // 0. A negative index is left as it is.
    if (m_scheme->Settings.ActualStrangInd > 0) m_scheme->Settings.ActualStrangInd = 0;
    RebuildGrid();
    SelectPalettePage();
    MarkModified();
    return 1;
}
