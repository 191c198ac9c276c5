/*
 * Draws each stage's random row, checks clicked names against it and times the pause between
 * stages. StartStage fills the row and a second list that shrinks with each find. When that list
 * empties the delay is armed, Step reports its end once, and the caller answers with StartStage
 * again.
 */
#include "minigames/SymbolStages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Ember {

namespace {

std::string Numbered(const char* format, int number) {
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

} // namespace

int SymbolStages::StageSize(int stage) {
    static const int sizes[kStageCount] = {5, 7, 7, 8};
    return stage >= 1 && stage <= kStageCount ? sizes[stage - 1] : 0;
}

std::string SymbolStages::SymbolName(int number) {
    return Numbered("symbol_sub_%.2i", number);
}

std::string SymbolStages::LitName(const std::string& symbol) {
    std::string lit = symbol;
    // "symbol_sub_07" becomes "symbol_07"; a name without the part comes back unchanged.
    const size_t at = lit.find("_sub");
    if (at != std::string::npos) lit.erase(at, 4);
    return lit;
}

std::string SymbolStages::FlashName(const std::string& symbol) {
    const std::string digits = symbol.size() >= 2 ? symbol.substr(symbol.size() - 2) : symbol;
    return Numbered("symbol_over_%.2i", std::atoi(digits.c_str()));
}

int SymbolStages::Nearest(const std::vector<Candidate>& candidates, int x, int y) {
    int best = -1;
    float bestDistance = 1000.0f;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Candidate& c = candidates[i];
        if (!c.bounds.Contains(x, y)) continue;
        const float distance = std::hypot(c.x - static_cast<float>(x), c.y - static_cast<float>(y));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

SymbolStages::SymbolStages(Random random) : mRandom(std::move(random)) {}

const std::vector<std::string>& SymbolStages::StartStage() {
    mRow.clear();
    mWanted.clear();
    mStageDelay = -1.0f;
    // Further calls after the end leave the stage at 5 and the row empty.
    if (IsSolved()) return mRow;
    // The fifth start raises the stage to 5, which has size 0: no symbol is drawn and IsSolved
    // turns true.
    ++mStage;
    const int count = StageSize(mStage);
    for (int i = 0; i < count; ++i) {
        std::string name;
        // Draws again on a repeat. With at most 8 of 24 names used, a fresh one is always left.
        do {
            name = SymbolName(mRandom(kSymbolCount) + 1);
        } while (std::find(mRow.begin(), mRow.end(), name) != mRow.end());
        mRow.push_back(name);
    }
    mWanted = mRow;
    return mRow;
}

SymbolStages::Click SymbolStages::ClickSymbol(const std::string& symbol, int clickCount) {
    // Only a first press can count as wrong, so the second press of a double click adds no
    // penalty.
    const bool single = clickCount == 1;
    if (symbol.empty()) return {Outcome::Missed, single, false};
    auto it = std::find(mWanted.begin(), mWanted.end(), symbol);
    if (it == mWanted.end()) return {Outcome::Wrong, single, false};
    mWanted.erase(it);
    const bool cleared = mWanted.empty();
    if (cleared) mStageDelay = kStageDelay;
    return {Outcome::Found, false, cleared};
}

bool SymbolStages::Step(float dt) {
    if (mStageDelay <= 0.0f) return false;
    mStageDelay -= dt;
    if (mStageDelay > 0.0f) return false;
    // Back to idle, so the end is reported once. In steps of 0.25 the delay runs 0.45, 0.20,
    // −0.05, and the third step returns true.
    mStageDelay = -1.0f;
    return true;
}

} // namespace Ember
