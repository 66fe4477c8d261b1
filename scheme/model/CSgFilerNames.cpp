// Default names of risers and storeys.
#include "scheme/model/CSgFiler.h"

#include "platform/basekit/CLocalizer.h"
#include "platform/basekit/PathFunctions.h"
#include "platform/basekit/Translation.h"
#include "scheme/model/SgModelServices.h"
#include "scheme/model/SgTranslate.h"

// The index counts from 0 and the name from 1, so index 0 gives number 1.
CString CSgFiler::GetDefaultStrangName(int index) const
{
    return CString::Formatted(SG::TranslateForPrint(CString("%d. Strang")), index + 1);
}

void CSgFiler::MakeStoreyNames(int index, CString& name, CString& layerKey) const
{
    using SG::Translate;
    // base is the index of the ground floor: 1 if the first storey is a cellar by layer key or
    // name in the current language, otherwise 0. With base 1, index 0 is the cellar, 1 the ground
    // floor and 3 the second upper floor.
    int base = 0;
    if (GetStoreyCount() > 0) {
        const SG::tStorey& first = GetStorey(0);
        if (first.LayerKey == Translate("@Keller@KG") || first.Name == Translate("Keller")) base = 1;
    }
    const CString language = CTranslationManager::GetInstance()->GetActualLanguage();
    // Russian names have no separate ground floor: the storey at base is number 1, the next number
    // 2. The cellar still takes the general branch below.
    if (index >= base && language.Left(2) == "RU") {
        name = CString::Formatted("%i. %s", index - base + 1, Translate("Geschoss"));
        CString key = Translate("@Geschoss@G");
        key.MakeLower();
        layerKey = CString::Formatted("%i%s", index - base + 1, key);
        return;
    }
    if (index < base) {
        name = Translate("Keller");
        layerKey = Translate("@Keller@KG");
    } else if (index == base) {
        name = Translate("Erdgeschoss");
        layerKey = Translate("@Erdgeschoss@EG");
    } else {
        name = CString::Formatted(Translate("%i. Obergeschoss"), index - base);
        const auto& maxLength = SgModelServices().MaxLayerKeyLength;
        // Without a registered length function 3 is assumed. Below 3 the other prefix is used in
        // front of the floor number.
        const int length = maxLength ? maxLength('E') : 3;
        layerKey = CString::Formatted("%s%i", Translate(length < 3 ? "@Geschoss@G" : "@Obergeschoss@OG"), index - base);
    }
}

void CSgFiler::GetStrangLabelFile(CString& out) const
{
    out.Empty();
    CString name = Settings.StrangLabel;
    // out is already empty here and stays so if there is no user folder or the name is not plain.
    if (name.IsEmpty()) name = NetType == SG::eNetHeating ? CString("Heizung_Strang") : CString("Strang");
    const auto& folder = SgModelServices().UserDataFolder;
    const CString userData = folder ? folder() : CString();
    // Only a plain file name reaches the label folder.
    if (userData.IsEmpty() || !IsPlainFileName(name)) return;
    out = CLocalizer::GetLocalizedFile(userData + "Labels\\" + name + ".dwg", 1);
}
