#pragma once

#include <cstddef>
#include <cstdint>

// The 64-bit FNV-1a hash: quick, and enough to tell two small files or names
// apart (no defence against someone who makes them collide).
inline uint64_t Fnv1a64(const void* data, size_t size)
{
    uint64_t hash = 14695981039346656037ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}
