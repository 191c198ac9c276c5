#pragma once
// The frame of the tables of damaged values: a fixture writes the files of its levels, sound, into
// a fresh folder per case (object lists and animations are read once per run and path), with one
// damage in place, plays its boards twice and expects the damaged file to be named once in the log,
// with the element and the attribute, and no other of its files to be named.
#include "framework/Log.h"
#include "scene/animation/AnimationCache.h"
#include "scene/board/ObjectList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace damagedlevel {

// One damage: in the file, `find` becomes `damaged`, where "@" stands for the value and "%" for
// the levels' folder.
struct Damage {
    const char* file;
    const char* find;
    const char* damaged;
    // What the line names besides the file.
    const char* element;
    const char* attribute;
    // The scene objects the walking board still has.
    size_t objects = 2;
};

// Warnings and errors that hold the text; trace lines name the level as it is entered and left.
inline int LinesNaming(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return Ember::LevelOfLine(line) != Ember::LogLevel::Trace && line.find(text) != std::string::npos;
    }));
}

template <class Base> class DamagedLevelTest : public Base {
protected:
    DamagedLevelTest() { Ember::ObjectListCache().clear(); }

    // The levels' files by short name, every value in them sound.
    virtual std::map<std::string, std::string> TidyFiles(const std::string& folder) = 0;
    // Enters the levels and plays them for a while.
    virtual void Play(const std::string& folder, const Damage* damage) = 0;

    std::string WriteFiles(const Damage* damage, const std::string& value) {
        char folder[40];
        std::snprintf(folder, sizeof folder, "data/damaged_%03d/", ++cases);
        for (auto [name, bytes] : TidyFiles(folder)) {
            if (damage != nullptr && name == damage->file) {
                const size_t at = bytes.find(damage->find);
                EXPECT_NE(at, std::string::npos) << damage->find;
                std::string damaged = damage->damaged;
                if (const size_t mark = damaged.find('@'); mark != std::string::npos)
                    damaged.replace(mark, 1, value);
                if (const size_t mark = damaged.find('%'); mark != std::string::npos)
                    damaged.replace(mark, 1, folder);
                if (at != std::string::npos) bytes.replace(at, std::string(damage->find).size(), damaged);
            }
            this->WriteData(folder + name, bytes);
        }
        return folder;
    }

    // The levels tidy, then with each damage (with each value where it holds one): played twice,
    // the second time saying nothing more.
    void ExpectTidyNamesNothing() {
        testsupport::LogCapture lines;
        const std::string folder = WriteFiles(nullptr, "");
        Play(folder, nullptr);
        for (const auto& [name, bytes] : TidyFiles(folder))
            EXPECT_EQ(LinesNaming(lines.lines(), folder + name), 0) << name;
    }
    template <size_t N> void ExpectEachNamedOnce(const Damage (&damages)[N], const std::string& value = "") {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(damage.file) + ": " + damage.find + " -> " + damage.damaged + " with " +
                         value);
            testsupport::LogCapture lines;
            Ember::CAnimationCache::DestroyInstance();
            const std::string folder = WriteFiles(&damage, value);
            Play(folder, &damage);
            Play(folder, &damage);
            for (const auto& [name, bytes] : TidyFiles(folder))
                EXPECT_EQ(LinesNaming(lines.lines(), folder + name), name == damage.file ? 1 : 0) << name;
            EXPECT_EQ(LinesNaming(lines.lines(), std::string("element \"") + damage.element +
                                                     "\", attribute \"" + damage.attribute + "\""),
                      1);
            if (!value.empty()) {
                EXPECT_EQ(LinesNaming(lines.lines(), value), 1);
            }
        }
    }

    int cases = 0;
};

} // namespace damagedlevel
