// A fake address manager program the link starts: names from the
// environment the test sets, its arguments and every command it served
// written to the file FAKE_ADDR_LOG when it ends.
#include "app/tests/fakes/AddressManagerLoop.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* blockName = std::getenv("FAKE_ADDR_BLOCK");
    const char* waitName = std::getenv("FAKE_ADDR_WAIT");
    const char* doneName = std::getenv("FAKE_ADDR_DONE");
    const char* logPath = std::getenv("FAKE_ADDR_LOG");
    if (!blockName || !waitName || !doneName || !logPath) return 2;
    FakeAddressManager manager;
    if (!manager.Open(blockName, waitName, doneName)) return 3;
    if (const char* quitOn = std::getenv("FAKE_ADDR_QUIT_ON")) manager.quitOn = static_cast<std::uint32_t>(std::atoi(quitOn));
    manager.Serve();
    std::FILE* out = std::fopen(logPath, "w");
    if (!out) return 4;
    std::fputs("args", out);
    for (int i = 1; i < argc; ++i) std::fprintf(out, " %s", argv[i]);
    std::fputc('\n', out);
    for (const std::string& entry : manager.log) std::fprintf(out, "%s\n", entry.c_str());
    std::fclose(out);
    return 0;
}
