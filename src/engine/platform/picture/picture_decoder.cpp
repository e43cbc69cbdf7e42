/*
 * Holds the one decoder the program uses, made on first access and replaced by moving ownership in
 * and out of a single slot.
 */
#include "engine/platform/picture/picture_decoder.h"

namespace Engine {
namespace {

std::unique_ptr<PictureDecoder>& Slot() {
    static std::unique_ptr<PictureDecoder> current = MakeBuildPictureDecoder();
    return current;
}

}  // namespace

PictureDecoder& PictureDecoder::Current() {
    return *Slot();
}

std::unique_ptr<PictureDecoder> PictureDecoder::SetCurrent(std::unique_ptr<PictureDecoder> decoder) {
    auto previous = std::move(Slot());
    // Refilled even for null, because Current dereferences the slot unchecked.
    Slot() = decoder ? std::move(decoder) : MakeBuildPictureDecoder();
    return previous;
}

}  // namespace Engine
