#pragma once
// The message log the host tests share with their test modules (plain data,
// so it means the same on both sides of the library border).

struct TestModuleLog {
    static constexpr int kCapacity = 64;
    int count = 0;
    int module[kCapacity] = {};
    int msg[kCapacity] = {};
    bool packetSet[kCapacity] = {};
};
