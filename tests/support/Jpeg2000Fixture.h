/*
 * Encodes a KPicture in memory and returns the bytes. The packed pixels are split into one 8-bit
 * plane per component, and the library then writes the encoded file through three callbacks. Those
 * callbacks share one Output, a growing byte string with a write position, because the encoder may
 * move back and overwrite what it wrote earlier. The string is handed out only when each encoding
 * step has succeeded.
 */
#pragma once
// JPEG 2000 files encoded by the tests themselves through libopenjp2, losslessly, so that a
// decoded picture can be compared word for word with the one that was encoded.
#include "kit/KPicture.h"

#include <openjpeg.h>

#include <cstring>
#include <string>

namespace testsupport {

namespace jpeg2000detail {

struct Output {
    std::string bytes;
    size_t offset = 0;
};

// Overwrites in place after a seek back and grows the string only past its end: with 100 bytes
// held and the offset at 90, writing 20 leaves 110.
inline OPJ_SIZE_T Write(void* buffer, OPJ_SIZE_T count, void* user) {
    auto* out = static_cast<Output*>(user);
    if (out->bytes.size() < out->offset + count) out->bytes.resize(out->offset + count);
    std::memcpy(out->bytes.data() + out->offset, buffer, count);
    out->offset += count;
    return count;
}

// Bytes skipped past the end become zeros, so the string always reaches up to the offset.
inline OPJ_OFF_T Skip(OPJ_OFF_T count, void* user) {
    auto* out = static_cast<Output*>(user);
    out->offset += static_cast<size_t>(count);
    if (out->bytes.size() < out->offset) out->bytes.resize(out->offset);
    return count;
}

inline OPJ_BOOL Seek(OPJ_OFF_T position, void* user) {
    static_cast<Output*>(user)->offset = static_cast<size_t>(position);
    return OPJ_TRUE;
}

} // namespace jpeg2000detail

// components: 1 grey (the blue channel), 2 grey and alpha, 3 RGB, 4 RGBA. A JP2 file, or a bare
// codestream when codestream is set. Empty on failure.
inline std::string Jpeg2000Bytes(const KPicture& p, int components, bool codestream = false) {
    // Room for four planes, so components must lie between 1 and 4.
    opj_image_cmptparm_t parms[4];
    std::memset(parms, 0, sizeof parms);
    for (int c = 0; c < components; ++c) {
        // A step of 1 means no subsampling: each plane has width × height samples, and pixel i is
        // sample i in all of them.
        parms[c].dx = parms[c].dy = 1;
        parms[c].w = static_cast<OPJ_UINT32>(p.width);
        parms[c].h = static_cast<OPJ_UINT32>(p.height);
        parms[c].prec = 8;
    }
    opj_image_t* image = opj_image_create(static_cast<OPJ_UINT32>(components), parms,
                                          components < 3 ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB);
    if (!image) return {};
    image->x1 = static_cast<OPJ_UINT32>(p.width);
    image->y1 = static_cast<OPJ_UINT32>(p.height);
    const bool alpha = components == 2 || components == 4;
    if (alpha) image->comps[components - 1].alpha = 1;
    // 0x80FF4020 gives 255, 64 and 32 in the colour planes and 128 in the alpha plane; with one
    // component only the 32 is kept.
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        const uint32_t c = p.pixels[i];
        if (components >= 3) {
            image->comps[0].data[i] = static_cast<OPJ_INT32>((c >> 16) & 0xFF);
            image->comps[1].data[i] = static_cast<OPJ_INT32>((c >> 8) & 0xFF);
            image->comps[2].data[i] = static_cast<OPJ_INT32>(c & 0xFF);
        } else {
            image->comps[0].data[i] = static_cast<OPJ_INT32>(c & 0xFF);
        }
        if (alpha) image->comps[components - 1].data[i] = static_cast<OPJ_INT32>(c >> 24);
    }
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0; // lossless
    parameters.cp_disto_alloc = 1;
    // Small pictures allow only few wavelet levels.
    int resolutions = 1;
    // Each further level halves the picture, and neither side may reach zero: 5 × 40 stops at 3,
    // since 5 >> 2 is 1 and 5 >> 3 is 0.
    while (resolutions < 6 && (p.width >> resolutions) > 0 && (p.height >> resolutions) > 0)
        ++resolutions;
    parameters.numresolution = resolutions;
    opj_codec_t* codec = opj_create_compress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
    jpeg2000detail::Output out;
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    // No free function is given, because out is a local that the stream must not release.
    opj_stream_set_user_data(stream, &out, nullptr);
    opj_stream_set_write_function(stream, jpeg2000detail::Write);
    opj_stream_set_skip_function(stream, jpeg2000detail::Skip);
    opj_stream_set_seek_function(stream, jpeg2000detail::Seek);
    const bool ok = opj_setup_encoder(codec, &parameters, image) &&
                    opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
                    opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok ? out.bytes : std::string();
}

} // namespace testsupport
