#pragma once
// Sizes of the scheme model's fixed-layout records that the heating net
// object keeps as bytes. The net objects sit below the scheme model and do
// not know its types; the model checks that its records have these sizes.

#include <cstddef>

namespace NetObjectRecords {
constexpr std::size_t kRadiatorDataSize = 1106;     // SG::tRadiatorData
constexpr std::size_t kRadiatorBlockASize = 48;
constexpr std::size_t kRadiatorBlockBSize = 88;
constexpr std::size_t kFHManifoldDataSize = 224;    // SG::tFHManifoldData
} // namespace NetObjectRecords
