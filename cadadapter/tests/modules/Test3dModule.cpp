// A stand-in 3D module for the adapter's 3D update: with WITH_UPDATE_EXPORT
// it offers the export under the name the build gives (UPDATE_EXPORT); the
// element it receives points at a counter, which it raises.
#define TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

#ifdef WITH_UPDATE_EXPORT
TEST_MODULE_EXPORT bool UPDATE_EXPORT(void*& element)
{
    if (!element) return false;
    ++*static_cast<int*>(element);
    return true;
}
#endif

// Present in every build so the library always has an export of its own.
TEST_MODULE_EXPORT int test3dModuleVersion() { return 1; }
