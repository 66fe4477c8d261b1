// A plug-in that needs a partner library (fake_missingpartner) which is not
// beside it: loading it fails the way a plug-in fails whose partner is not installed.
extern "C" int hvacappPartnerFunction();

extern "C" __attribute__((visibility("default"))) void* hvacdeskFunc10()
{
    return reinterpret_cast<void*>(static_cast<long>(hvacappPartnerFunction()));
}
