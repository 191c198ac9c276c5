// Feeds arbitrary bytes to the game-texts reader as the contents of "data/gametexts.txt".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/GameTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ember::CGameTexts texts;
    texts.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    texts.Get(-1);
    return 0;
}
