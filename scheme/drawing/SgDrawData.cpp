#include "scheme/drawing/SgDrawData.h"

#include "scheme/model/SgMedium.h"

namespace SgDraw {

namespace {

template <typename Record>
Record* RecordOfRun(std::vector<std::unique_ptr<Record>>& media, unsigned int medium, BOOL create)
{
    const size_t index = static_cast<size_t>(SG::MediumToRunIndex(medium & ~SG::MediumUniversalFlag));
    if (index >= media.size()) {
        if (!create) return nullptr;
        media.resize(index + 1);
    }
    if (!media[index] && create) media[index] = std::make_unique<Record>();
    return media[index].get();
}

} // namespace

void tArmature::tMedium::SetSubChain(SG::tSymbolChain* chain, int height)
{
    SubChain.reset(chain);
    // The chain builders file it with the number they pass.
    if (chain) chain->Tag = height;
}

void tArmature::tMedium::Reset()
{
    Block.setNull();
    Conns.RemoveAll();
    Chosen = nullptr;
}

tArmature::tMedium* tArmature::GetMedium(unsigned int medium, BOOL create)
{
    return RecordOfRun(Media, medium, create);
}

int tHeaterConn::GetSlot(unsigned int medium)
{
    switch (medium) {
    case 8: return 0;
    case 16: return 1;
    case 32: return 2;
    case 1: return 3;
    case 2: return 4;
    case 8192: return 5;
    default: return -1;
    }
}

BOOL tHeaterConn::GetLine(unsigned int medium, tLineSeg& out) const
{
    const int slot = GetSlot(medium);
    if (slot < 0 || Lines[slot].isNull()) return FALSE;
    return out.Read(Lines[slot]);
}

tTPeace::tMedium* tTPeace::GetMedium(unsigned int medium) { return RecordOfRun(Media, medium, TRUE); }

} // namespace SgDraw
