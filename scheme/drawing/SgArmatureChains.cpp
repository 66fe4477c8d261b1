// Armature chains: the chain of armatures on a riser side and, per armature,
// the sub-chain of consumers hanging behind it.
#include "scheme/drawing/SgDrawData.h"
#include "scheme/drawing/SgDrawingState.h"
#include "scheme/drawing/SgBlockHelpers.h"
#include "scheme/model/CSgFiler.h"
#include "scheme/model/module/ObjectHandles.h"

#include "platform/cadkit/EntityUtils.h"

namespace {
bool IsArmature(const SG::tSymbol& s) { return s.IsForNet(1) != FALSE; }

// What the armature drew goes: its entity list and its block of the medium.
void EraseArmatureEntities(SgDraw::tArmature& armature)
{
    // The list is emptied after erasing, so a second call finds nothing to erase.
    for (SG::tObjectId raw : armature.Entities) EraseObject(FromRecordId(raw));
    armature.Entities.RemoveAll();
}

// The sub-chain goes into the armature's record of the medium.
bool StoreSubChain(SG::tSymbol& armature, int medium, SG::tSymbolChain* sub, int tag)
{
    // Takes over the sub-chain in either case: it is deleted when the armature has no record,
    // otherwise the record owns it. Callers must not delete it afterwards.
    auto* data = armature.GetArmature(TRUE);
    if (!data) {
        delete sub;
        return false;
    }
    // The tag only names the place of creation; the chain keeps its own level.
    sub->Tag = tag;
    data->GetMedium(medium, TRUE)->SubChain.reset(sub);
    return true;
}
} // namespace

// A side with one armature of this type gets a loop chain. With several, one side chain is built
// and each open armature on it gets its own sub-chain, or is marked to be skipped. The caller owns
// the returned chain; null means there is nothing to draw.
SG::tSymbolChain* CSgDrawing::BuildArmatureChains(SG::tStrangSide& side, int medium, SG::tSymbol& armature, int tag)
{
    if (side.CountSymbolsOfType(armature.Type) == 1) return BuildLoopChain(side, medium, armature, tag, nullptr);
    SG::tSymbolChain* chain = BuildSideChain(side, medium, TRUE, FALSE, FALSE, TRUE);
    if (!chain) return nullptr;
    const bool inlineValve = armature.IsForNet(2) != FALSE;
    for (INT_PTR i = 0; i < chain->GetCount(); ++i) {
        SG::tSymbolEntity* entry = &chain->Entities[i];
        if (!entry->IsOpen() || !entry->IsSymbol() || !entry->Symbol->Is(armature.Type)) continue;
        // For an inline valve followed by a water meter, the meter takes the valve's place, and
        // the consumers hang behind the meter.
        if (inlineValve) {
            const INT_PTR meter = chain->FindSymbolEntity(SG::eSymWaterMeter, FALSE, i + 1, 0);
            if (meter >= 0) entry = &chain->Entities[meter];
        }
        // In medium 32 a connection of this type needs a control valve in the chain, otherwise the
        // whole chain is given up.
        if (medium == 32 && armature.Is(SG::eSymConnType) && !chain->FindSymbolOfType(SG::eSymControlValve, 1)) {
            delete chain;
            return nullptr;
        }
        SG::tSymbol& s = *entry->Symbol;
        SG::tSymbolChain* sub = BuildArmatureSubChain(side, medium, s);
        if (!sub) {
            entry->Skip = 1;
            continue;
        }
        if (CheckChain(sub)) {
            sub->SetDrawnBySymbol(&s, TRUE);
            sub->MarkStrangEntity(TRUE);
            // The sub-chain changes owner here, so the loop goes on without reaching the delete
            // below.
            StoreSubChain(s, medium, sub, tag);
            continue;
        }
        delete sub;
        // Refused: the armature is drawn without its consumers.
        entry->Skip = 1;
        s.RunTime.DrawnId = 0;
        if (auto* data = s.GetArmature(FALSE)) {
            EraseArmatureEntities(*data);
            if (SgDraw::tArmature::tMedium* m = data->GetMedium(medium, FALSE)) m->Reset();
        }
        // The entry may have moved to the meter, so its index comes from the pointer and not from
        // i. With a valve at 2 and its meter at 3, the meter is skipped above and the valve before
        // it is skipped here.
        const INT_PTR at = entry - chain->Entities.GetData();
        const INT_PTR before = chain->PrevSymbolIndex(at);
        if (before >= 0 && chain->Entities[before].Symbol->IsForNet(2)) chain->Entities[before].Skip = 1;
    }
    if (!chain->FindSymbolOfType(armature.Type, 1)) {
        delete chain;
        return nullptr;
    }
    return chain;
}

// Builds the side chain and hangs one sub-chain behind its anchor. The side chain frees itself on
// an early return; the sub-chain is a bare pointer and has to be stored or deleted on each way
// out.
SG::tSymbolChain* CSgDrawing::BuildLoopChain(SG::tStrangSide& side, int medium, SG::tSymbol& armature, int tag,
                                             SG::tSymbol* parent)
{
    std::unique_ptr<SG::tSymbolChain> chain(BuildSideChain(side, medium, TRUE, FALSE, FALSE, TRUE));
    if (!chain) return nullptr;
    // The last symbol of the chain becomes the anchor if it is an armature; otherwise the one
    // passed in stays.
    const INT_PTR last = chain->FindSymbolIndex(chain->GetCount() - 1, TRUE);
    SG::tSymbol* anchor = &armature;
    if (last >= 0 && IsArmature(*chain->Entities[last].Symbol)) anchor = chain->Entities[last].Symbol;
    if (medium == 32 && anchor->Is(SG::eSymConnType) && !chain->FindSymbolOfType(SG::eSymControlValve, 1) && !parent)
        return nullptr;
    // The claim is set first so that it is in place when the sub-chain is built.
    if (parent) parent->SetClaim(static_cast<unsigned int>(medium), TRUE);
    SG::tSymbolChain* sub = BuildArmatureSubChain(side, medium, *anchor);
    if (!sub) {
        // A storey manifold is kept even without consumers, with a sub-chain of just the riser and
        // itself. Any other anchor without a sub-chain ends the attempt.
        if (!anchor->Is(SG::eSymStoreyManifold)) return nullptr;
        sub = new SG::tSymbolChain(medium);
        sub->AddStrang(side.RunTime.Strang);
        sub->AddSymbol(anchor);
        sub->Tag = tag;
    }
    sub->SetDrawnBySymbol(anchor, TRUE);
    sub->MarkStrangEntity(TRUE);
    if (anchor->Is(SG::eSymConnType)) {
        sub->SetDrawnByType(SG::eSymOther, FALSE);
        sub->LoopKind = 1;
    }
    // The marks and the loop kind are set before this call, so the check sees the finished
    // sub-chain.
    if (!CheckChain(sub)) {
        delete sub;
        return nullptr;
    }
    if (!StoreSubChain(*anchor, medium, sub, tag)) return nullptr;
    if (!IsArmature(*anchor)) chain->ArmatureChain = 0;
    return chain.release();
}

SG::tSymbolChain* CSgDrawing::BuildArmatureSubChain(SG::tStrangSide& side, int medium, SG::tSymbol& symbol,
                                                    const tTypeList* excluded)
{
    // The filter lives only until this method returns; the builders just borrow it.
    std::unique_ptr<SG::tSymbolChain> filter(BuildConsumerFilter(side, symbol, medium, FALSE));
    if (IsCrossStrangArmature(symbol, medium)) return BuildCrossChain(symbol.RunTime.Pos, medium, filter.get(), excluded);
    return BuildSideChain(side, medium, TRUE, FALSE, FALSE, FALSE, filter.get(), excluded);
}

// Decides whether the armature also serves the opposite side of its riser. The answer is yes
// unless a rule below refuses it, and an empty opposite side or one holding the same type refuses
// at once.
BOOL CSgDrawing::IsCrossStrangArmature(const SG::tSymbol& symbol, int medium)
{
    const SG::tSymbolPos& at = symbol.RunTime.Pos;
    const SG::tStrang* strang = GetStoreyStrang(at.Storey, at.Strang);
    if (!strang) return FALSE;
    const SG::tStrangSide& other = strang->GetSide(SG::GetOtherSide(at.Side));
    if (other.IsEmpty() || other.HasSymbolOfType(symbol.Type)) return FALSE;
    auto holds = [&other](std::initializer_list<int> types) {
        for (int t : types)
            if (other.HasSymbolOfType(t)) return true;
        return false;
    };
    auto is = [&symbol](std::initializer_list<int> types) { return symbol.IsAnyOf(types) != FALSE; };
    const bool station = is({11, 21, 45});
    // The lists are not symmetric, so one of a pair can take the crossing. In medium 8, type 19
    // facing type 12 is refused, while type 12 facing only type 19 passes.
    if (medium == 8 || medium == 16) {
        if (is({16, 38}) && holds({16, 38, 14, 12})) return FALSE;
        if (is({12}) && holds({16, 38, 14})) return FALSE;
        if (is({14}) && holds({16, 38, 12, 19, 13, 1})) return FALSE;
        if (is({19}) && holds({16, 38, 12, 14, 13})) return FALSE;
        if (is({11, 21, 45, 12, 16, 38, 14}) && holds({3})) return FALSE;
        if (station && holds({11, 21, 45})) return FALSE;
    } else if (medium == 32) {
        if (is({15})) return FALSE;
        if (is({11, 21, 45, 14}) && holds({3})) return FALSE;
        if (station && holds({11, 21, 45})) return FALSE;
    } else if (medium == 1 || medium == 2) {
        // The same ranking for media 1 and 2: type 34 facing type 38 is refused, but type 38
        // facing only type 34 may cross.
        if (is({38}) && holds({38})) return FALSE;
        if (is({34}) && holds({38, 14})) return FALSE;
        if (is({14}) && holds({38, 34, 1})) return FALSE;
    } else if (medium == 8192) {
        if (is({54, 55}) && holds({54, 55})) return FALSE;
        // A pipe-run end across is fed by its branch run, not by this side's
        // meter or valve.
        if (is({51, 54, 55, 38}) && holds({3})) return FALSE;
    }
    // Applies in every medium: type 14 crosses only when its block has connection index 0.
    if (is({14}) && GetConnTypeIndex(symbol.BlockName) != 0) return FALSE;
    return TRUE;
}
