#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-32 of zip and PNG (IEEE 802.3 polynomial, reflected, inverted).
uint32_t Crc32(const void* data, size_t size);
