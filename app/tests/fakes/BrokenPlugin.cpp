// A plug-in file whose dependency is missing: loading it must fail, the way
// a plug-in built against a library that is not installed fails.
extern "C" int hvacappFunctionNobodyDefines();

extern "C" __attribute__((visibility("default"))) void* hvacdeskFunc10()
{
    return reinterpret_cast<void*>(static_cast<long>(hvacappFunctionNobodyDefines()));
}
