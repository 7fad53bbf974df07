#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What every fuzz target needs: a fresh engine per input and checks that
// abort, so that libFuzzer keeps the input that broke one.

// Winds down a run the last input left and restores the factory engine:
// settings, memory, panel flags, no pending error.
void FreshEngine();

// Aborts with the message when the condition fails.
void Require(bool holds, const std::string& what);

// Aborts when the engine's invariants (tests/support/key_driver.h) are broken.
void RequireInvariants();

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
