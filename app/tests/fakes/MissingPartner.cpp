// A partner library the partner plug-ins need; the tests never install it.
extern "C" __attribute__((visibility("default"))) int hvacappPartnerFunction() { return 7; }
