// The pipe-type tables, the matching rule and the start of a run.
#include "scheme/cadtools/CPipeConnector.h"

#include "platform/cadkit/TORVEKVARS.h"


namespace {

constexpr ConnTypes::EPipeType kUniversal = 1024;

} // namespace

CPipeConnector* CPipeConnector::GetInstance()
{
    // Lives until the library unloads; nothing else deletes it.
    static CPipeConnector instance;
    return &instance;
}

CPipeConnector::CPipeConnector()
{
    TagTable = {{u"VL", 1},      {u"RL", 2},      {u"KW", 8},     {u"WW", 16},     {u"ZK", 32},
                {u"ZW", 32},     {u"MW", 64},     {u"SW", 128},   {u"RW", 256},    {u"SO", 512},
                {u"DL", 2048},   {u"LU", 4096},   {u"G_", 8192},  {u"ST", 16384},  {u"B_", 32768},
                {u"VK", 65536},  {u"RK", 131072}, {u"XL", 196611}, {u"XW", 127}};
    MediumTable = {{u"VL", 1},    {u"RL", 2},      {u"TWR", 4},    {u"TWK", 8},    {u"TWW", 16},
                   {u"TWZ", 32},  {u"TWM", 64},    {u"SW", 128},   {u"RW", 256},   {u"DRL", 2048},
                   {u"SWL", 4096}, {u"GAS", 8192}, {u"FEL", 32768}, {u"VLK", 65536}, {u"RLK", 131072}};
    TypeMaskCache.rehash(311);
    for (const auto& [key, type] : TagTable) {
        if (key.GetLength() != 2) continue;
        const char16_t first = key.GetString()[0];
        const char16_t second = key.GetString()[1];
        if (IsTagLetter(first) && IsTagLetter(second))
            m_tagLetterTypes[TagLetterIndex(first, second)] = type;
        else
            m_tagLetters.emplace_back((static_cast<std::uint32_t>(first) << 16) | static_cast<std::uint32_t>(second), type);
    }
}

ConnTypes::EPipeType CPipeConnector::GetPipeTypeOfAttributeTag(const ACHAR* tag)
{
    // Asked for every connection attribute a drawing reads: the tag is
    // looked at in place, no further than its first units decide (a unit
    // is read only after the one before it was not the end).
    if (!tag || !tag[0] || !tag[1]) return 0;
    const char16_t t[2] = {tag[0], tag[1]};
    if (t[0] == u'P' && t[1] >= u'0' && t[1] <= u'9') return kUniversal;
    if (t[0] == u'S' && t[1] == u'W' && tag[2] == u'P') return 0;
    if (t[0] == u'R' && t[1] == u'L' && tag[2] == u'V' && tag[3] == u'_') return 0;
    const CPipeConnector* tables = GetInstance();
    if (IsTagLetter(t[0]) && IsTagLetter(t[1])) return tables->m_tagLetterTypes[TagLetterIndex(t[0], t[1])];
    const std::uint32_t letters = (static_cast<std::uint32_t>(t[0]) << 16) | static_cast<std::uint32_t>(t[1]);
    for (const auto& [key, type] : tables->m_tagLetters)
        if (key == letters) return type;
    return 0;
}

ConnTypes::EPipeType CPipeConnector::GetPipeTypeOfMediumCode(const ACHAR* code)
{
    const CString c(code);
    const auto& table = GetInstance()->MediumTable;
    if (const auto it = table.find(c); it != table.end()) return it->second;
    if (c == u"MW") return 64;
    if (c == u"SWG" || c == u"TWS") return 128;
    return 0;
}

void CPipeConnector::GetMediumCode(CString& out, ConnTypes::EPipeType type)
{
    out.Empty();
    const ConnTypes::EPipeType rest = type & ~kUniversal;
    for (const auto& [code, bits] : GetInstance()->MediumTable) {
        if (bits == rest) {
            out = code;
            return;
        }
    }
}

BOOL CPipeConnector::MatchPipeType(UINT wanted, UINT type, BOOL acceptUniversal, BOOL ringAsColdWater)
{
    if (type == wanted || (type & wanted) != 0) return TRUE;
    if (acceptUniversal && (type & kUniversal)) return TRUE;
    return ringAsColdWater && wanted == 4 && (type & 8);
}

void CPipeConnector::AttachSymbolsToPipes()
{
    TypeMaskCache.clear();
    AttributeTypeCache.clear();
    Junctions.clear();
    UsedPoints.Clear();
    // The layer framework declares the drawing unit; a drawing without it
    // works in millimetres.
    const TORVEKVARS vars;
    DrawingUnit = vars.getDouble(u"ZEICHNUNGSEINHEIT", kVarSaveAsDeclared, 1.0);
    FittingSize = vars.getDouble(u"FITSCALE", kVarSaveAsDeclared, 20.0) * DrawingUnit;
}
