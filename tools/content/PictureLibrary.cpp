/*
 * Reads colour glyphs out of a font file into canvases and lays such canvases into boxes.
 * LibraryPicture decodes a code point on its first request and keeps the result, empty ones too,
 * in a map shared by the whole process behind a mutex. FitPicture then measures the showing pixels
 * and works out a scale, a turn and a centre without drawing, and DrawPlaced takes that placement
 * and resamples the picture into the target. Those two never touch the shared library, so they
 * accept canvases from elsewhere as well.
 */
#include "tools/content/PictureLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

namespace contentgen {

namespace {

// The font with its face, opened once for the run; every picture is read under the lock.
struct Library {
    FT_Library freetype = nullptr;
    FT_Face face = nullptr;
    std::map<char32_t, Canvas> pictures;
    std::mutex lock;

    // A null face is the one sign of failure, whichever step failed: Read answers it with an empty
    // canvas and PictureLibraryOk with false.
    Library() {
        if (FT_Init_FreeType(&freetype) != 0) {
            freetype = nullptr;
            return;
        }
        if (FT_New_Face(freetype, PictureLibraryFile().c_str(), 0, &face) != 0) {
            face = nullptr;
            return;
        }
        // The colour glyphs exist at one bitmap size only.
        if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
            FT_Done_Face(face);
            face = nullptr;
        }
    }
    ~Library() {
        // The face goes first, because FT_Done_FreeType frees the faces still open and a later
        // FT_Done_Face would touch freed memory.
        if (face) FT_Done_Face(face);
        if (freetype) FT_Done_FreeType(freetype);
    }

    // Takes no lock itself: the face has a single glyph slot that the next load overwrites, so the
    // caller holds the lock, as LibraryPicture does.
    Canvas Read(char32_t code) const {
        if (!face) return Canvas(0, 0);
        const FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 is the font's missing-glyph shape, which would otherwise pass for a picture.
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0) return Canvas(0, 0);
        const FT_Bitmap& bm = face->glyph->bitmap;
        // The loops below step four bytes a pixel, which only the BGRA mode has.
        if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return Canvas(0, 0);
        const int w = static_cast<int>(bm.width);
        const int h = static_cast<int>(bm.rows);
        // The box around the pixels that show.
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (bm.buffer[y * bm.pitch + x * 4 + 3] != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 < 0) return Canvas(0, 0);
        Canvas c(x1 - x0 + 1, y1 - y0 + 1, kClear);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const unsigned char* p = bm.buffer + y * bm.pitch + x * 4;
                const int a = p[3];
                if (a == 0) continue;
                // Premultiplied BGRA to straight ARGB.
                auto straight = [a](int v) { return std::min(255, (v * 255 + a / 2) / a); };
                // Example: alpha 128 with a stored 64 gives (64 * 255 + 64) / 128 = 128. Alpha 0
                // was skipped above, so the division holds.
                c.set(x - x0, y - y0, Argb(a, straight(p[2]), straight(p[1]), straight(p[0])));
            }
        return c;
    }
};

Library& TheLibrary() {
    static Library library;
    return library;
}

// Alpha runs from 0 to 1, and the colours from 0 to 255 already multiplied by it, so that samples
// can be summed and averaged directly.
struct Premultiplied {
    double a = 0, r = 0, g = 0, b = 0;
};

Premultiplied At(const Canvas& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width() || y >= c.height()) return {};
    const uint32_t p = c.at(x, y);
    const double a = (p >> 24) / 255.0;
    return {a, ((p >> 16) & 255) * a, ((p >> 8) & 255) * a, (p & 255) * a};
}

// The picture between its pixel centres, clear outside it.
Premultiplied Bilinear(const Canvas& c, double x, double y) {
    // Pixel centres lie at half coordinates: x = 3.5 becomes 3.0 and reads pixel 3 alone, x = 4.0
    // becomes 3.5 and mixes pixels 3 and 4 equally. The floor keeps this right left of zero, where
    // a cast would round towards it.
    x -= 0.5;
    y -= 0.5;
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const std::array<Premultiplied, 4> p = {At(c, ix, iy), At(c, ix + 1, iy), At(c, ix, iy + 1),
                                            At(c, ix + 1, iy + 1)};
    const std::array<double, 4> w = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    Premultiplied out;
    for (size_t i = 0; i < 4; ++i) {
        out.a += p[i].a * w[i];
        out.r += p[i].r * w[i];
        out.g += p[i].g * w[i];
        out.b += p[i].b * w[i];
    }
    return out;
}

// The extent of the picture's showing pixels turned by the angle: min x, min y, max x, max y about
// the picture's centre.
std::array<double, 4> TurnedExtent(const Canvas& picture, double radians) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    const double cx = picture.width() / 2.0, cy = picture.height() / 2.0;
    std::array<double, 4> e = {1e9, 1e9, -1e9, -1e9};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Pixels below a quarter of full alpha don't count, so a faint fringe can't make the
            // picture smaller. If none count, the minimums stay above the maximums, which
            // FitPicture tests for.
            if ((picture.at(x, y) >> 24) < 64) continue;
            for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}}) {
                const double px = x + dx - cx, py = y + dy - cy;
                const double tx = px * cs - py * sn, ty = px * sn + py * cs;
                e[0] = std::min(e[0], tx);
                e[1] = std::min(e[1], ty);
                e[2] = std::max(e[2], tx);
                e[3] = std::max(e[3], ty);
            }
        }
    return e;
}

} // namespace

const std::string& PictureLibraryFile() {
    static const std::string file = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    return file;
}

bool PictureLibraryOk() {
    return TheLibrary().face != nullptr;
}

const Canvas& LibraryPicture(char32_t code) {
    Library& library = TheLibrary();
    std::lock_guard<std::mutex> hold(library.lock);
    auto it = library.pictures.find(code);
    // The returned reference outlives the lock because map entries stay put when others are added,
    // and none is erased.
    if (it == library.pictures.end()) it = library.pictures.emplace(code, library.Read(code)).first;
    return it->second;
}

Placement FitPicture(const Canvas& picture, int w, int h, double inset) {
    Placement best;
    if (picture.width() == 0 || picture.height() == 0) return best;
    const double roomW = std::max(1.0, w - 2 * inset), roomH = std::max(1.0, h - 2 * inset);
    std::vector<double> angles = {0};
    // The long axis of the showing pixels, from their second moments.
    double sum = 0, mx = 0, my = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const double a = (picture.at(x, y) >> 24) / 255.0;
            sum += a;
            mx += a * x;
            my += a * y;
        }
    if (sum > 0) {
        mx /= sum;
        my /= sum;
        double xx = 0, yy = 0, xy = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const double a = (picture.at(x, y) >> 24) / 255.0;
                xx += a * (x - mx) * (x - mx);
                yy += a * (y - my) * (y - my);
                xy += a * (x - mx) * (y - my);
            }
        // The two eigenvalues of the second-moment matrix. With xx = 900, yy = 100 and xy = 0,
        // mean 500 and spread 400 give 900 and 100, a ratio of 9. These are squared lengths, so
        // the limit of 3 below means about 1.7 times as long as wide.
        const double mean = (xx + yy) / 2, spread = std::hypot((xx - yy) / 2, xy);
        const double longest = mean + spread, shortest = std::max(mean - spread, 1e-9);
        const double boxLong = std::max(roomW, roomH) / std::min(roomW, roomH);
        // Only a long thing in a long box is turned: a bell or a jar stays upright.
        if (longest / shortest > 3.0 && boxLong > 1.6) {
            const double axis = 0.5 * std::atan2(2 * xy, xx - yy);
            // Brings the long axis onto the box's long side. A line looks the same after half a
            // turn, so the loops fold the angle into -90 to 90 degrees, which avoids turning the
            // picture upside down.
            double turn = roomW >= roomH ? -axis : kPi / 2 - axis;
            while (turn > kPi / 2)
                turn -= kPi;
            while (turn <= -kPi / 2)
                turn += kPi;
            angles.push_back(turn);
        }
    }
    // Negative until a placement is taken. The upright angle comes first in the list and so sets
    // the scale a turn must beat.
    double bestScale = -1;
    for (double angle : angles) {
        const std::array<double, 4> e = TurnedExtent(picture, angle);
        if (e[2] <= e[0] || e[3] <= e[1]) continue;
        const double scale = std::min(roomW / (e[2] - e[0]), roomH / (e[3] - e[1]));
        // A turn has to earn its place: a picture keeps its own way up unless turned it is much larger.
        if (bestScale < 0 || scale > bestScale * 1.25) {
            bestScale = scale;
            best.scale = scale;
            best.radians = angle;
            // The extent is measured from the picture's centre, which need not be the middle of
            // what shows. With h = 100, inset = 4, scale 0.5 and e[3] = 60, cy is 66 and the
            // lowest showing pixel lands at 66 + 30 = 96.
            best.cx = w / 2.0 - scale * (e[0] + e[2]) / 2;
            best.cy = h - inset - scale * e[3];
        }
    }
    return best;
}

void DrawPlaced(Canvas& target, const Canvas& picture, const Placement& placement) {
    if (picture.width() == 0 || picture.height() == 0 || placement.scale <= 0) return;
    const double cs = std::cos(placement.radians), sn = std::sin(placement.radians);
    const double pcx = picture.width() / 2.0, pcy = picture.height() / 2.0;
    // The target box the turned, scaled picture covers.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& [px, py] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}}) {
        const double dx = (px * picture.width() - pcx) * placement.scale;
        const double dy = (py * picture.height() - pcy) * placement.scale;
        const double tx = placement.cx + dx * cs - dy * sn, ty = placement.cy + dx * sn + dy * cs;
        x0 = std::min(x0, tx);
        y0 = std::min(y0, ty);
        x1 = std::max(x1, tx);
        y1 = std::max(y1, ty);
    }
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(target.width() - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(target.height() - 1, static_cast<int>(std::ceil(y1)) + 1);
    // Samples across a pixel: enough to cover every picture pixel under it when shrinking.
    const int n = std::clamp(static_cast<int>(std::ceil(1 / placement.scale)), 1, 8);
    const double inv = 1 / placement.scale;
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            Premultiplied sum;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    const double tx = x + (sx + 0.5) / n - placement.cx;
                    const double ty = y + (sy + 0.5) / n - placement.cy;
                    // Back through the turn and the scale into the picture.
                    const double px = (tx * cs + ty * sn) * inv + pcx;
                    const double py = (-tx * sn + ty * cs) * inv + pcy;
                    const Premultiplied p = Bilinear(picture, px, py);
                    sum.a += p.a;
                    sum.r += p.r;
                    sum.g += p.g;
                    sum.b += p.b;
                }
            const double count = static_cast<double>(n) * n;
            const double a = sum.a / count;
            // Less than half an alpha step would round to nothing, and the division by a below
            // needs it above zero.
            if (a <= 0.5 / 255) continue;
            auto channel = [a, count](double v) {
                // First the mean, then back to straight colour: if half the samples are opaque
                // with red 200, the mean is 100, a is 0.5 and the result is 200 again.
                return static_cast<int>(std::clamp(std::lround(v / count / a), 0L, 255L));
            };
            target.Blend(
                x, y,
                Argb(static_cast<int>(std::lround(a * 255)), channel(sum.r), channel(sum.g), channel(sum.b)));
        }
}

} // namespace contentgen
