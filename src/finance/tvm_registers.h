#pragma once

#include "finance/tvm_brain.h"

#include <array>
#include <string_view>

// The five registers by the short names the undo records and the memory text use.
struct TvmRegister {
  std::string_view name;
  StoredValue TvmBrain::*field;
};
inline constexpr std::array<TvmRegister, 5> kTvmRegisters{{
    {"N", &TvmBrain::N},
    {"I", &TvmBrain::xI},
    {"PV", &TvmBrain::PV},
    {"PMT", &TvmBrain::PMT},
    {"FV", &TvmBrain::FV},
}};
