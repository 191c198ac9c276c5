#pragma once
// Fixtures of the zone and walker tests: a board test whose shell also hands out recording
// emitters by name and a measuring font, and a board that enables and disables its zones when
// the player's profile tells it to.
#include "game/XmlNode.h"
#include "media/Font.h"
#include "scene/particles/MP_Emitter.h"
#include "scene/board/ObjectZone.h"
#include "tests/scene/BoardTestSupport.h"

#include <map>
#include <memory>
#include <string>

namespace zonetest {

using scenetest::Log;

// An emitter that records what it is told and draws nothing.
class FakeEmitter : public MP_Emitter {
public:
    FakeEmitter(Log& log, std::string name) : log(log), name(std::move(name)) { state = 0; }
    void Move(const MP_POSITION& position, bool restart) override {
        log.push_back("emitter " + name + " move " + scenetest::Num(position.x) + " " +
                      scenetest::Num(position.y) + (restart ? " restart" : ""));
    }
    void SetState(int newState) override {
        log.push_back("emitter " + name + " state " + std::to_string(newState));
        state = newState;
    }
    int Render(float alpha) override {
        log.push_back("emitter " + name + " render " + scenetest::Num(alpha));
        return 0;
    }
    Log& log;
    std::string name;
};

// Every character is 8 pixels wide; a text draws as a bar of its width, 10 pixels high above
// its baseline, in the colour given.
class BarFont : public Ember::Font {
public:
    int StringWidth(const std::u16string& text) override { return 8 * static_cast<int>(text.size()); }
    void DrawStringFloat(Ember::Graphics& g, float x, float y, const std::u16string& text,
                         const Ember::Color& color, const Ember::Rect& clip) override {
        g.SetColor(color);
        g.FillRect(static_cast<int>(x), static_cast<int>(y) - 10, StringWidth(text), 10);
        drawnAt.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
    Ember::Font* Duplicate() override { return new BarFont; }
    std::vector<std::pair<int, int>> drawnAt;
};

class ZoneShell : public scenetest::RecordingShell {
public:
    explicit ZoneShell(Log& log) : RecordingShell(log) {}
    MP_Emitter* AcquireEmitter(const std::string& name) override {
        log.push_back("acquire " + name);
        auto it = emitters.find(name);
        return it != emitters.end() ? it->second.get() : nullptr;
    }
    Ember::Font* GetFont(const std::string& path) override {
        return path == "fonts/itemsTextFont.txt" ? &font : nullptr;
    }
    FakeEmitter* AddEmitter(const std::string& name) {
        emitters[name] = std::make_unique<FakeEmitter>(log, name);
        return emitters[name].get();
    }
    std::map<std::string, std::unique_ptr<FakeEmitter>> emitters;
    BarFont font;
};

// A board that carries out the profile's zone changes on its own zones, as scene boards do.
class ZoneBoard : public scenetest::TestBoard {
public:
    using TestBoard::TestBoard;
    void EnableZoneInLevel(const Ember::ObjectRef& zone, float delaySeconds) override {
        if (Ember::CTransfertZone* found = FindZone(zone.name)) found->Enable();
    }
    void DisableZoneInLevel(const Ember::ObjectRef& zone) override {
        if (Ember::CTransfertZone* found = FindZone(zone.name)) found->Disable();
    }
};

class ZoneTest : public scenetest::BoardTest {
protected:
    ZoneTest() : zoneShell(log) {
        Ember::SetBoardShell(&zoneShell);
        Ember::gLastMouseX = Ember::gLastMouseY = 0;
    }

    std::unique_ptr<ZoneBoard> MakeZoneBoard() {
        const std::string level = WriteData("data/levels/test/test.xml", "<level/>");
        auto board = std::make_unique<ZoneBoard>(log, level);
        board->Resize(0, 0, 1024, 768);
        manager.AddWidget(board.get());
        host.board = board.get();
        return board;
    }
    // A zone read from one element written as XML text, owned by `owner` (may be null).
    std::unique_ptr<Ember::CTransfertZone> ZoneFrom(const std::string& xml,
                                                    Ember::CBaseBoard* owner = nullptr) {
        const std::unique_ptr<Ember::CXmlNode> element = Ember::CXmlNode::Parse(xml);
        EXPECT_TRUE(element) << xml;
        if (!element) return nullptr;
        if (element->GetName() == "object_zone") return std::make_unique<Ember::CObjectZone>(*element, owner);
        return std::make_unique<Ember::CTransfertZone>(*element, owner);
    }
    static void Steps(Ember::CTransfertZone& zone, int count, bool hovered = false) {
        for (int i = 0; i < count; ++i)
            zone.Update(hovered);
    }

    ZoneShell zoneShell;
};

} // namespace zonetest
