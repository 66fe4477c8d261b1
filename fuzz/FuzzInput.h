#pragma once
// Reading a fuzz input as a stream of bytes and plain values; past the end
// every read answers 0.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_pos < m_size; }
    size_t left() const { return m_size - m_pos; }
    uint8_t byte() { return more() ? m_data[m_pos++] : 0; }
    template <typename T>
    T value()
    {
        T v{};
        if (left() >= sizeof v) {
            std::memcpy(&v, m_data + m_pos, sizeof v);
            m_pos += sizeof v;
        } else {
            m_pos = m_size;
        }
        return v;
    }
    double real() { return value<double>(); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Ends the run with the broken invariant named; the fuzzer keeps the input.
[[noreturn]] inline void FuzzFail(const char* what)
{
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}
