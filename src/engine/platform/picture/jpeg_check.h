#pragma once

#include <cstdint>
#include <span>

namespace Engine {

// True for JPEG data whose Huffman tables are each at most 256 codes long, and for data that is
// not JPEG at all. The JPEG decoder we build on trusts these counts and writes past its tables when
// a file claims more, so such files are turned away before they reach it.
bool JpegHuffmanTablesFit(std::span<const std::uint8_t> bytes);

}  // namespace Engine
