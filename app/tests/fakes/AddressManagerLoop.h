#pragma once
// The serving loop of a fake address manager, for the link's tests: run in a
// thread of the test (a manager that is already running) or as the program
// the link starts. It answers every command as the wire format says and
// notes each command code (and the text of 3 and 8) in `log`.

#include "platform/mfc/NamedObjects.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct FakeAddressManager {
    NamedObjects::SharedBlock block;
    NamedObjects::Event wait;
    NamedObjects::Event done;
    std::uint32_t openAnswer = 1;
    std::uint32_t lateField = 0; // a field answered only after lateMs
    int lateMs = 0;
    int pauseAfterLateMs = 200; // a slow manager: the next command waits
    std::uint32_t silentOn = 0;  // a command never answered
    std::uint32_t quitOn = 0;    // a command that ends the manager unanswered
    std::vector<std::string> log;
    std::atomic<bool> stop{false};

    bool Open(const std::string& blockName, const std::string& waitName, const std::string& doneName)
    {
        return block.OpenOrCreate(blockName, 1048576) && wait.OpenOrCreate(waitName) && done.OpenOrCreate(doneName);
    }

    std::uint32_t Get32(size_t at) const
    {
        const std::uint8_t* p = block.Data() + at;
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    }
    void Put32(size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i) block.Data()[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::string TextAt4() const
    {
        std::string out;
        for (size_t i = 4; i + 1 < block.Size(); i += 2) {
            const int c = block.Data()[i] | block.Data()[i + 1] << 8;
            if (c == 0) break;
            out.push_back(c < 128 ? static_cast<char>(c) : '?');
        }
        return out;
    }
    void PutText(const std::string& text)
    {
        size_t i = 4;
        for (char c : text) {
            block.Data()[i++] = static_cast<std::uint8_t>(c);
            block.Data()[i++] = 0;
        }
        block.Data()[i++] = 0;
        block.Data()[i] = 0;
    }

    // Serves until command 42 or `stop`.
    void Serve()
    {
        while (!stop) {
            if (!wait.Wait(50)) continue;
            const std::uint32_t code = Get32(0);
            std::string entry = std::to_string(code);
            if (code == 3 || code == 8) entry += " " + TextAt4();
            log.push_back(entry);
            if (code == 42 || (quitOn != 0 && code == quitOn)) return;
            if (silentOn != 0 && code == silentOn) continue;
            if (code == 3) Put32(0, openAnswer);
            if (code == 8) Put32(0, 1);
            if (code >= 9 && code <= 19) {
                if (lateField != 0 && code == lateField) std::this_thread::sleep_for(std::chrono::milliseconds(lateMs));
                PutText("Feld " + std::to_string(code));
            }
            done.Set();
            if (lateField != 0 && code == lateField)
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseAfterLateMs));
        }
    }
};
