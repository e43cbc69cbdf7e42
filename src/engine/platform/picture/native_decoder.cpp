// Decoding with libpng and libjpeg-turbo: the libraries the desktop's system keeps patched.

#include <png.h>
#include <stdio.h>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include <csetjmp>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/picture/picture_codec.h"

namespace Engine {
namespace {

// More scans than any real progressive JPEG has; a hostile file with thousands would take minutes.
constexpr int kMaxJpegScans = 500;
constexpr long kMaxJpegMemory = 256L << 20;

void Refuse(const std::string& why) {
    Log::Warning("Picture not decoded: " + why);
}

bool SizeFits(std::uint32_t width, std::uint32_t height) {
    if (width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide) return true;
    Refuse("size " + std::to_string(width) + " x " + std::to_string(height) + " is too large");
    return false;
}

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Refuse(std::string("corrupt PNG (") + image.message + ")");
        return std::nullopt;
    }
    if (!SizeFits(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.rgba.data(), 0, nullptr)) {
        Refuse(std::string("corrupt PNG (") + image.message + ")");
        png_image_free(&image);
        return std::nullopt;
    }
    return bitmap;
}

// libjpeg reports errors by calling back; the way out is a long jump to the decoding function, past
// the library's own frames only.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
    char message[JMSG_LENGTH_MAX];
};

void LeaveJpeg(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->exit, 1);
}

void IgnoreJpegMessage(j_common_ptr, int) {}

void CountJpegScans(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxJpegScans) {
        std::snprintf(reinterpret_cast<JpegErrors*>(info->err)->message, JMSG_LENGTH_MAX, "more than %d scans",
                      kMaxJpegScans);
        std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->exit, 1);
    }
}

// Fills `bitmap`; false with the reason in `errors.message`. Nothing here has a destructor between
// the jump's start and end.
// A picture too large to decode has its size in `width` and `height` and no pixels.
bool DecodeJpegInto(std::span<const std::uint8_t> bytes, Bitmap& bitmap, JpegErrors& errors, JDIMENSION& width,
                    JDIMENSION& height) {
    jpeg_decompress_struct info{};
    jpeg_progress_mgr progress{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveJpeg;
    errors.manager.emit_message = IgnoreJpegMessage;
    if (setjmp(errors.exit)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxJpegMemory;
    progress.progress_monitor = CountJpegScans;
    info.progress = &progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    width = info.image_width;
    height = info.image_height;
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    bitmap = Bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bitmap.rgba.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::optional<Bitmap> DecodeJpeg(std::span<const std::uint8_t> bytes) {
    JpegErrors errors{};
    Bitmap bitmap;
    JDIMENSION width = 0, height = 0;
    if (DecodeJpegInto(bytes, bitmap, errors, width, height)) return bitmap;
    if (errors.message[0] == '\0')
        SizeFits(width, height);
    else
        Refuse(std::string("corrupt JPEG (") + errors.message + ")");
    return std::nullopt;
}

}  // namespace

std::optional<Bitmap> DecodePicture(std::span<const std::uint8_t> bytes) {
    switch (SniffPicture(bytes)) {
        case PictureKind::Png:
            return DecodePng(bytes);
        case PictureKind::Jpeg:
            return DecodeJpeg(bytes);
        case PictureKind::Other:
            break;
    }
    Refuse(bytes.empty() ? "no data" : "not a PNG or JPEG picture");
    return std::nullopt;
}

}  // namespace Engine
