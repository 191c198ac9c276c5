// The help line of the board on screen, read as the player reads it.
#pragma once

#include "framework/StringUtil.h"
#include "scene/board/BaseBoard.h"
#include "tests/scenes/ScriptedGame.h"

#include <string>
#include <vector>

namespace scenetest {

struct HelpLineOf : Ember::CBaseBoard {
    // The words it shows, or shows next; empty when none.
    static std::string Words(ScriptedGame& g) {
        Ember::CBaseBoard* board = g.Board<Ember::CBaseBoard>();
        if (board == nullptr) return {};
        const auto& waiting = board->*(&HelpLineOf::mDelayedHelpTexts);
        if (!waiting.empty()) return Ember::WideToNarrow(waiting.back().text);
        const auto& line = board->*(&HelpLineOf::mHelpLine);
        return line ? Ember::WideToNarrow(line->text) : std::string();
    }

    // The words shown and all those waiting to show.
    static std::vector<std::string> AllWords(ScriptedGame& g) {
        std::vector<std::string> words;
        Ember::CBaseBoard* board = g.Board<Ember::CBaseBoard>();
        if (board == nullptr) return words;
        if (const auto& line = board->*(&HelpLineOf::mHelpLine))
            words.push_back(Ember::WideToNarrow(line->text));
        for (const auto& waiting : board->*(&HelpLineOf::mDelayedHelpTexts))
            words.push_back(Ember::WideToNarrow(waiting.text));
        return words;
    }
};

// How many lines the board on screen has given so far; -1 with no board.
inline int WordsGiven(ScriptedGame& g) {
    Ember::CBaseBoard* board = g.Board<Ember::CBaseBoard>();
    return board != nullptr ? board->CountWordsGiven() : -1;
}

} // namespace scenetest
