// A library with nothing in it: it loads, and offers no plug-in export.
extern "C" __attribute__((visibility("default"))) int hvacappEmptyLibrary() { return 0; }
