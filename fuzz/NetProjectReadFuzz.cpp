// Feeds arbitrary bytes as a project file to the pipe-network extensions of
// each net in turn: reading never crashes, the storeys and risers of an
// accepted project take its values into the scheme (any stored number), and
// it writes back a file that reads and writes again the same.
#include "netmodules/NetElementExtensions.h"
#include "netmodules/NetModuleState.h"
#include "netmodules/NetNavigation.h"
#include "platform/projectcore/CProjekt.h"
#include "scheme/model/SgEnums.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "pipe-network extensions broken: %s\n", what);
    std::abort();
}

constexpr int kNets[] = {SG::eNetHeating, SG::eNetDrinkingWater, SG::eNetGas, SG::eNetWasteWater};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (int net : kNets) {
        NetModules::SelectNet(net);
        auto prj = std::make_unique<CProjekt>();
        NetModules::DefineElementExtensions(*prj);
        if (!prj->ReadFromData(input, 0)) continue;
        NetModules::SyncSchemeWithProject(0);
        QByteArray first, second;
        if (!prj->WriteToData(first)) fail("read project not written");
        if (!prj->ReadFromData(first, 0)) fail("written project refused");
        if (!prj->WriteToData(second) || second != first) fail("second writing differs");
    }
    return 0;
}
