/*
 * Turns the text of a particle file into read-only emitter templates. Open fetches the bytes and
 * Parse hands them to a Reader, which goes through the lines once, gathering texture declarations
 * and finished emitter blocks apart from each other. Whether a line belongs to an emitter depends
 * on mPending, which is set from an "emitter" line to its "end". Resolve then joins emitters with
 * their textures and applies the limits. A fault in the body costs a line, a texture or an emitter
 * and is logged, while a wrong header or too much text refuses the whole file.
 */
#include "particles/ParticleFile.h"

#include "kit/KFile.h"
#include "kit/KTextEncoding.h"
#include "particles/ParticleLog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace particles {

namespace {

constexpr std::string_view kHeaderWord = "kaldoran-particles";
constexpr std::string_view kVersion = "1";

std::string FormatNumber(double value) {
    char buf[32];
    // Gives the shortest digits that read back as the same value, whatever the locale, so 0.01 is
    // logged as "0.01". No double needs more than the 32 characters.
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// A key whose values are numbers. Keys that take a range accept one value for both ends.
struct NumberKey {
    // The counts are how many numbers the line may carry, lo and hi the bounds, both included,
    // that each of them is clamped to. An integer key refuses 64.5 but takes 64.0. The apply
    // function may read maxCount values, so a range given as one number has to be doubled before
    // the call.
    const char* key;
    int minCount;
    int maxCount;
    double lo;
    double hi;
    bool integer;
    void (*apply)(EmitterTemplate& t, const double* v);
};

void SetColor(float* color, const double* v) {
    for (int i = 0; i < 4; ++i)
        color[i] = static_cast<float>(v[i]);
}

// The bounds also protect the code that uses the templates. A life above 0 is needed because a
// particle's age is divided by it, a duration above 0 because a looping emitter steps on by whole
// windows, and colours within 0 to 255 because each channel is packed into one byte. The bounds of
// the integer keys keep the casts in range. Widening any of them means checking those places
// first.
const NumberKey kNumberKeys[] = {
    {"position", 2, 2, -4096, 4096, false,
     [](EmitterTemplate& t, const double* v) {
         t.x = static_cast<float>(v[0]);
         t.y = static_cast<float>(v[1]);
     }},
    {"delay", 1, 1, 0, 3600, false, [](EmitterTemplate& t, const double* v) { t.delay = v[0]; }},
    {"duration", 1, 1, 0.01, 3600, false, [](EmitterTemplate& t, const double* v) { t.duration = v[0]; }},
    {"rate", 1, 1, 0, 10000, false, [](EmitterTemplate& t, const double* v) { t.rate = v[0]; }},
    {"burst", 1, 1, 0, 4096, true,
     [](EmitterTemplate& t, const double* v) { t.burst = static_cast<int>(v[0]); }},
    {"max_particles", 1, 1, 1, 4096, true,
     [](EmitterTemplate& t, const double* v) { t.maxParticles = static_cast<int>(v[0]); }},
    {"life", 1, 2, 0.01, 3600, false,
     [](EmitterTemplate& t, const double* v) {
         t.lifeMin = static_cast<float>(v[0]);
         t.lifeMax = static_cast<float>(v[1]);
     }},
    {"speed", 1, 2, 0, 10000, false,
     [](EmitterTemplate& t, const double* v) {
         t.speedMin = static_cast<float>(v[0]);
         t.speedMax = static_cast<float>(v[1]);
     }},
    {"angle", 1, 2, -360, 360, false,
     [](EmitterTemplate& t, const double* v) {
         t.angleMin = static_cast<float>(v[0]);
         t.angleMax = static_cast<float>(v[1]);
     }},
    {"spawn_radius", 1, 1, 0, 4096, false,
     [](EmitterTemplate& t, const double* v) { t.spawnRadius = static_cast<float>(v[0]); }},
    {"gravity", 1, 1, -10000, 10000, false,
     [](EmitterTemplate& t, const double* v) { t.gravity = static_cast<float>(v[0]); }},
    {"drag", 1, 1, 0, 100, false,
     [](EmitterTemplate& t, const double* v) { t.drag = static_cast<float>(v[0]); }},
    {"size", 1, 2, 0, 1024, false,
     [](EmitterTemplate& t, const double* v) {
         t.sizeStart = static_cast<float>(v[0]);
         t.sizeEnd = static_cast<float>(v[1]);
     }},
    {"spin", 1, 2, -3600, 3600, false,
     [](EmitterTemplate& t, const double* v) {
         t.spinMin = static_cast<float>(v[0]);
         t.spinMax = static_cast<float>(v[1]);
     }},
    {"start_color", 4, 4, 0, 255, false,
     [](EmitterTemplate& t, const double* v) { SetColor(t.startColor, v); }},
    {"end_color", 4, 4, 0, 255, false, [](EmitterTemplate& t, const double* v) { SetColor(t.endColor, v); }},
    {"prewarm", 1, 1, 0, 10, false, [](EmitterTemplate& t, const double* v) { t.prewarm = v[0]; }},
    {"seed", 1, 1, 0, 2147483647, true,
     [](EmitterTemplate& t, const double* v) { t.seed = static_cast<uint32_t>(v[0]); }},
    {"position_mode", 1, 1, 0, 1, true,
     [](EmitterTemplate& t, const double* v) { t.positionMode = static_cast<int>(v[0]); }},
    {"direction_mode", 1, 1, 0, 1, true,
     [](EmitterTemplate& t, const double* v) { t.directionMode = static_cast<int>(v[0]); }},
};

// The match is exact, case included. Null means the key is unknown, which costs the emitter.
const NumberKey* FindNumberKey(std::string_view key) {
    for (const NumberKey& k : kNumberKeys)
        if (key == k.key) return &k;
    return nullptr;
}

std::optional<double> ParseNumber(std::string_view token) {
    double value = 0;
    auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be used up, so "12px" is refused. from_chars takes "inf" and "nan" as
    // numbers, which is why the value is tested as well; it takes no leading plus sign.
    if (result.ec != std::errc() || result.ptr != token.data() + token.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A texture file lives directly in the textures folder: no separators, no way up.
bool IsPlainFileName(std::string_view name) {
    // Two dots are refused anywhere in the name, so "a..b.png" fails too.
    return !name.empty() && name.size() <= ParticleFile::kMaxTextureNameLength &&
           name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos;
}

// Bytes below a space (other than the tab) and DEL have no place in a particle file.
bool HasControlBytes(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
        // characters without this cast.
        auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\t') || u == 0x7f;
    });
}

// The tokens are views into the line and live no longer than the text behind it. Runs of spaces
// and tabs count as one gap, and a blank line gives no tokens. There is no quoting, so a name
// cannot contain a space.
std::vector<std::string_view> SplitTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// The size stands at 32 x 32 when a declaration gives only the file name.
struct TextureDecl {
    int width = 32;
    int height = 32;
};

// The emitter being read: skipped at its end when any of its lines was refused.
struct PendingEmitter {
    EmitterTemplate t;
    // Both line numbers are kept for messages that are written only after the block, or the whole
    // text, has been read.
    int line = 0;
    int textureLine = 0;
    bool bad = false;
};

class Reader {
public:
    explicit Reader(const std::string& fileName) : mFile(fileName) {}

    // The accepted emitters in file order; empty optional when the header is wrong.
    std::optional<std::vector<std::shared_ptr<const EmitterTemplate>>> Read(std::string_view text) {
        int lineNo = 0;
        size_t pos = 0;
        bool sawHeader = false;
        // The last line sets pos to one past the size, which ends the loop. Empty text still
        // yields one empty line, so it fails the header check and is reported like any other wrong
        // file.
        while (pos <= text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            ++lineNo;
            // Files with Windows line ends are accepted this way; a carriage return elsewhere in a
            // line counts as a control character.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!sawHeader) {
                if (!IsHeader(line)) {
                    Log(1,
                        "not a particle file of version 1 (the first line must be \"kaldoran-particles 1\")");
                    return std::nullopt;
                }
                sawHeader = true;
                continue;
            }
            ReadLine(lineNo, line);
        }
        // The text ended inside an emitter. It is dropped even if its keys were all good, and
        // reported unless an earlier fault already was.
        if (mPending) {
            if (!mPending->bad)
                Log(mPending->line, "emitter '" + mPending->t.name + "' has no \"end\"; skipped");
            mPending.reset();
        }
        return Resolve();
    }

private:
    // Blanks around and between the two words do not matter, but nothing may follow them on the
    // line.
    static bool IsHeader(std::string_view line) {
        if (HasControlBytes(line)) return false;
        auto tokens = SplitTokens(line);
        return tokens.size() == 2 && tokens[0] == kHeaderWord && tokens[1] == kVersion;
    }

    // The words a line quotes come from the file as they stand.
    void Log(int line, const std::string& text) {
        LogLine(kit::EscapeForLog(mFile + ":" + std::to_string(line) + ": " + text));
    }

    // Marks the pending emitter as skipped, logging only its first fault.
    void Refuse(int line, const std::string& text) {
        if (!mPending->bad) Log(line, text + "; emitter '" + mPending->t.name + "' skipped");
        mPending->bad = true;
    }

    void ReadLine(int lineNo, std::string_view line) {
        // This comes before the test for a comment, so a control character in a "#" line inside an
        // emitter still costs that emitter.
        if (HasControlBytes(line)) {
            if (mPending)
                Refuse(lineNo, "control characters in the line");
            else
                Log(lineNo, "control characters in the line; line ignored");
            return;
        }
        auto tokens = SplitTokens(line);
        // Only a "#" at the start of the first word makes a comment; later in a line it is part of
        // an ordinary token.
        if (tokens.empty() || tokens[0].front() == '#') return;
        std::string_view word = tokens[0];
        if (mPending) {
            if (word == "end") {
                // The refusal marks the emitter as bad, and FinishEmitter then closes the block
                // and drops it.
                if (tokens.size() != 1) Refuse(lineNo, "\"end\" takes nothing after it");
                FinishEmitter();
                return;
            }
            if (word != "emitter") {
                ReadEmitterKey(lineNo, tokens);
                return;
            }
            // A new "emitter" line before the "end" gives up the open one and goes on below to
            // begin the next, so one forgotten "end" does not swallow the emitters after it.
            if (!mPending->bad)
                Log(mPending->line, "emitter '" + mPending->t.name + "' has no \"end\"; skipped");
            mPending.reset();
        }
        if (word == "emitter")
            BeginEmitter(lineNo, tokens);
        else if (word == "texture")
            DeclareTexture(lineNo, tokens);
        else if (word == "end")
            Log(lineNo, "\"end\" outside an emitter; line ignored");
        else
            Log(lineNo, "unknown word '" + std::string(word) + "' outside an emitter; line ignored");
    }

    void BeginEmitter(int lineNo, const std::vector<std::string_view>& tokens) {
        // The block is opened before the line is checked, so that the keys under a faulty
        // "emitter" line have a block to belong to and are passed over with it.
        mPending.emplace();
        mPending->line = lineNo;
        if (tokens.size() != 2) {
            if (tokens.size() > 1) mPending->t.name = std::string(tokens[1]);
            Refuse(lineNo, "\"emitter\" takes one name");
            return;
        }
        mPending->t.name = std::string(tokens[1]);
        if (mPending->t.name.size() > ParticleFile::kMaxNameLength)
            Refuse(lineNo,
                   "a name has at most " + std::to_string(ParticleFile::kMaxNameLength) + " characters");
    }

    void DeclareTexture(int lineNo, const std::vector<std::string_view>& tokens) {
        if (tokens.size() != 2 && tokens.size() != 4) {
            Log(lineNo, "\"texture\" takes a file name and optionally a width and a height; texture skipped");
            return;
        }
        std::string name(tokens[1]);
        if (!IsPlainFileName(name)) {
            Log(lineNo, "texture '" + name + "' is not a plain file name; texture skipped");
            return;
        }
        TextureDecl decl;
        if (tokens.size() == 4) {
            double size[2];
            for (int i = 0; i < 2; ++i) {
                auto value = ParseNumber(tokens[2 + i]);
                // A fraction is refused rather than rounded, whereas a whole number out of range
                // is only clamped below: a width of 5000 becomes 4096.
                if (!value || *value != std::floor(*value)) {
                    Log(lineNo, "bad number '" + std::string(tokens[2 + i]) + "' for texture '" + name +
                                    "'; texture skipped");
                    return;
                }
                size[i] = Clamp(lineNo, i == 0 ? "texture width" : "texture height", *value, 1, 4096);
            }
            decl.width = static_cast<int>(size[0]);
            decl.height = static_cast<int>(size[1]);
        }
        // Looked up before the limit is tested, so a repeated name is reported as repeated even
        // when the table is full.
        if (mTextures.count(name)) {
            Log(lineNo, "texture '" + name + "' is declared again; the first declaration is kept");
            return;
        }
        if (mTextures.size() >= ParticleFile::kMaxTextures) {
            Log(lineNo, "more than " + std::to_string(ParticleFile::kMaxTextures) + " textures; texture '" +
                            name + "' skipped");
            return;
        }
        mTextures.emplace(std::move(name), decl);
    }

    double Clamp(int lineNo, const std::string& what, double value, double lo, double hi) {
        // The value must not be NaN, which ParseNumber sees to. Values on the bounds pass without
        // a message.
        if (value >= lo && value <= hi) return value;
        double clamped = std::clamp(value, lo, hi);
        Log(lineNo, what + " " + FormatNumber(value) + " is outside " + FormatNumber(lo) + " to " +
                        FormatNumber(hi) + "; clamped to " + FormatNumber(clamped));
        return clamped;
    }

    void ReadEmitterKey(int lineNo, const std::vector<std::string_view>& tokens) {
        // An emitter already refused is skipped anyway, so its other keys are not even checked.
        if (mPending->bad) return;
        std::string key(tokens[0]);
        int count = static_cast<int>(tokens.size()) - 1;
        if (key == "texture") {
            if (count != 1) return Refuse(lineNo, "\"texture\" takes one file name");
            if (!IsPlainFileName(tokens[1]))
                return Refuse(lineNo, "texture '" + std::string(tokens[1]) + "' is not a plain file name");
            // A key given twice is no fault: the later line replaces the earlier one, here
            // together with the line number used in messages.
            mPending->t.texture = std::string(tokens[1]);
            mPending->textureLine = lineNo;
            return;
        }
        if (key == "blend") {
            if (count == 1 && (tokens[1] == "normal" || tokens[1] == "additive")) {
                mPending->t.additive = tokens[1] == "additive";
                return;
            }
            return Refuse(lineNo, "\"blend\" takes \"normal\" or \"additive\"");
        }
        const NumberKey* k = FindNumberKey(key);
        if (!k) return Refuse(lineNo, "unknown key '" + key + "'");
        if (count < k->minCount || count > k->maxCount) {
            std::string counts = std::to_string(k->minCount);
            if (k->maxCount != k->minCount) counts += " or " + std::to_string(k->maxCount);
            return Refuse(lineNo,
                          "'" + key + "' takes " + counts + (k->maxCount == 1 ? " number" : " numbers"));
        }
        // Four is the largest maxCount in the table. A key with more numbers needs a larger array
        // here.
        double values[4];
        for (int i = 0; i < count; ++i) {
            auto value = ParseNumber(tokens[1 + i]);
            if (!value || (k->integer && *value != std::floor(*value)))
                return Refuse(lineNo, "bad number '" + std::string(tokens[1 + i]) + "' for '" + key + "'");
            values[i] = *value;
        }
        // Clamping waits until all numbers have been read, so a line refused for its second number
        // does not first log a clamp of its first.
        for (int i = 0; i < count; ++i)
            values[i] =
                Clamp(lineNo, "emitter '" + mPending->t.name + "': '" + key + "'", values[i], k->lo, k->hi);
        // "life 2" thus sets both lifeMin and lifeMax to 2.
        if (count == 1 && k->maxCount == 2) values[1] = values[0];
        k->apply(mPending->t, values);
    }

    void FinishEmitter() {
        // The emitter is taken out and mPending cleared before any check, so each way out of here
        // leaves the reader outside a block.
        PendingEmitter e = std::move(*mPending);
        mPending.reset();
        if (e.bad) return;
        if (e.t.texture.empty()) {
            Log(e.line, "emitter '" + e.t.name + "' names no texture; skipped");
            return;
        }
        mEmitters.push_back(std::move(e));
    }

    // Textures may be declared after the emitters that use them, so sizes are filled in last,
    // and an emitter only counts as defined (for the first-wins rule and the limit) once its
    // texture is known.
    std::vector<std::shared_ptr<const EmitterTemplate>> Resolve() {
        std::vector<std::shared_ptr<const EmitterTemplate>> result;
        std::set<std::string, std::less<>> names;
        for (PendingEmitter& e : mEmitters) {
            auto it = mTextures.find(e.t.texture);
            if (it == mTextures.end()) {
                Log(e.textureLine, "emitter '" + e.t.name + "': texture '" + e.t.texture +
                                       "' is not declared; emitter skipped");
                continue;
            }
            // Tested after the texture, so an emitter whose texture is unknown leaves its name
            // free for a later one, and before the limit, so a repeat is reported as a repeat.
            if (names.count(e.t.name)) {
                Log(e.line, "emitter '" + e.t.name + "' is defined again; the first one is kept");
                continue;
            }
            if (result.size() >= ParticleFile::kMaxEmitters) {
                Log(e.line, "more than " + std::to_string(ParticleFile::kMaxEmitters) +
                                " emitters; emitter '" + e.t.name + "' skipped");
                continue;
            }
            // The name has to be stored before e.t is moved into the shared template below.
            names.insert(e.t.name);
            e.t.textureWidth = it->second.width;
            e.t.textureHeight = it->second.height;
            result.push_back(std::make_shared<const EmitterTemplate>(std::move(e.t)));
        }
        return result;
    }

    std::string mFile;
    std::optional<PendingEmitter> mPending;
    // Holds the emitters that reached their "end" without a fault; their textures are not looked
    // up yet.
    std::vector<PendingEmitter> mEmitters;
    std::map<std::string, TextureDecl, std::less<>> mTextures;
};

} // namespace

std::unique_ptr<ParticleFile> ParticleFile::Open(const std::string& path) {
    // The kit reads regular files only, so a FIFO or a device in the particles folder cannot block.
    std::string bytes;
    if (!kit::ReadWholeFile(path, bytes, kMaxFileSize)) {
        // The failed read is followed by a look at the size, so that a file that is too large can
        // be told from one that is missing or unreadable. Only the first is logged here.
        uint64_t size = 0;
        int64_t modified = 0;
        if (kit::GetFileInfo(path, size, modified) && size > kMaxFileSize)
            LogLine(path + ": larger than 1 MiB; not read");
        return nullptr;
    }
    return Parse(path, bytes);
}

std::unique_ptr<ParticleFile> ParticleFile::Parse(const std::string& name, std::string_view text) {
    // Text may come to Parse without passing through Open, so the limit is checked here as well.
    if (text.size() > kMaxFileSize) {
        LogLine(name + ": larger than 1 MiB; not read");
        return nullptr;
    }
    auto emitters = Reader(name).Read(text);
    // Null stands for a wrong header only. Text whose emitters were all skipped still gives a
    // file, with no emitters in it.
    if (!emitters) return nullptr;
    std::unique_ptr<ParticleFile> file(new ParticleFile(name));
    file->mEmitters = std::move(*emitters);
    return file;
}

// Resolve lets each name through once, so the first match is the only one. The shared pointer
// keeps the template alive even after the file object is gone.
std::shared_ptr<const EmitterTemplate> ParticleFile::FindEmitter(std::string_view name) const {
    for (const auto& e : mEmitters)
        if (e->name == name) return e;
    return nullptr;
}

} // namespace particles
