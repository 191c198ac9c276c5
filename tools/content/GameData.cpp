// The data files of the demo tree: game texts, game settings, item descriptions and the episode
// image lists.
#include "tools/content/ContentTree.h"
#include "tools/content/EpisodeWriter.h"
#include "tools/content/LevelXml.h"
#include "tools/content/MinigameContent.h"
#include "tools/content/MinigamesEp12.h"
#include "tools/content/MinigamesEp34.h"
#include "tools/content/MinigamesHud.h"
#include "tools/content/MinigamesEp5.h"
#include "tools/content/PuzzleCloseUps.h"

#include "kit/KTextEncoding.h"

#include <algorithm>
#include <utility>

namespace contentgen {

namespace {

// One row of kTexts. Each text points at a string literal, so the pointer stays good for the whole
// run. Rows stand in groups and not in order of id (31 is followed by 28), so lookups have to
// scan.
struct TextLine {
    int id; // 0: a heading line, which the game skips
    const char* text;
};

// Written as the file stands: "\n" inside a text is the two characters backslash and n, which
// the game turns into a line break.
const TextLine kTexts[] = {
    {0, "# Kaldoran game texts: id, one blank, the text."},
    {0, "# Window title and the characters a player name may hold"},
    {-1, "Kaldoran"},
    {-2, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -_."},
    {0, "# Main menu"},
    {1, "Play"},
    {2, "Quit"},
    {3, "Change player"},
    {4, "Options"},
    {5, "More games"},
    {6, "Back"},
    {0, "# Players"},
    {10, "Player"},
    {11, "Welcome, traveller! What is your name?"},
    {12, "That name is taken already. Please choose another one."},
    {13, "Do you really want to delete the player "},
    {20, "New player"},
    {21, "Delete"},
    {23, "Yes"},
    {24, "No"},
    {25, "OK"},
    {26, "Cancel"},
    {27, "Select"},
    {0, "# Options"},
    {14, "Image cursor"},
    {15, "Music"},
    {16, "Sound"},
    {17, "Full screen"},
    {18, "OK"},
    {19, "Main menu"},
    {0, "# Board buttons"},
    {30, "Menu"},
    {31, "How to play"},
    {28, "Skip"},
    {32, "Skip"},
    {35, "Restart"},
    {0, "# Help, found item and difficulty"},
    {33, "OK"},
    {34, "OK"},
    {36, "Casual\\nHints come back quickly and puzzles can be skipped soon."},
    {37, "Advanced\\nHints come back slowly and hasty clicks cost time."},
    {38, "Choose your path"},
    {0, "# The demo's own texts: ids 8000 to 8999, which no episode uses"},
    {0, "# The demo's items"},
    {8200, "Bronze key"},
    {8201, "Rope"},
    {8202, "Amphora"},
    {8203, "Silver coin"},
    {0, "# Demo levels"},
    {8300, "Courtyard"},
    {8301, "Gatehouse"},
    {8302, "To the gatehouse"},
    {8303, "Back to the courtyard"},
    {8304, "Old well"},
    {8305, "The water far below smells of moss and rain."},
    {8306, "Iron chest"},
    {8307, "The chest is locked. Its keyhole is shaped like a leaf."},
    {8308, "A rope will not open a lock."},
    {8309, "Brazier"},
    {8310, "The coals are still warm. Someone passed here not long ago."},
    {8311, "Storeroom"},
    {8312, "To the storeroom"},
    {8313, "Back to the gatehouse"},
    {8340, "Jug"},
    {8341, "Horseshoe"},
    {8342, "Candle"},
    {8343, "Dagger"},
    {8344, "Coin"},
    {8345, "Under all the clutter lay a coil of strong rope."},
    {8330, "Basket"},
    {0, "# Close-ups"},
    {2510, "Something lies on top of it."},
    {0, "# What the help line says to a click or an item use that does nothing"},
    {4650, "Nothing of use there."},
    {4651, "That will not help me now."},
    {4652, "That does not go there."},
    {4653, "Better to look somewhere else."},
    {0, "# The first walking scene's tutorial"},
    {4500, "Click on whatever catches your eye."},
    {4501, "Some places open into a closer view."},
    {4502, "Items you pick up wait in the toolbar."},
    {4503, "Paths lead on: look for the arrow cursor."},
    {4504, "Rest the mouse on a place to read its name."},
    {4505, "The scroll keeps your tasks."},
    {4506, "The hint button shows the way once it has filled again."},
    {4507, "Take an item from the toolbar and use it where it fits."},
    {4508, "The menu button pauses the game."},
    {4509, "Find the things named at the bottom. The hint shows one of them. A name in grey is hidden, or "
           "made of two things."},
    {4510, "Click anywhere to begin"},
    {0, "# The demo's opening"},
    {8320, "The sea was calm the morning the little ship set out."},
    {8321, "Nobody aboard knew how long the way home would be."},
    {8322, "Hold the course, lads! Past that island the old harbour waits for us."},
    {8323, "Land ho! Smoke over the island, Captain, and a wall with a gate."},
    {8324, "Then we put in there. Keep your eyes open ashore, lad."},
    {0, "# The demo storeroom's box, jar and lamp"},
    {8346, "Thimble"},
    {8347, "Amber bead"},
    {8348, "Oil lamp"},
    {8349, "Saffron jar"},
    {8350, "Dry lamp"},
    {8351, "The lamp is dry. Something could fill it."},
    {0, "# What the boards say by themselves"},
    {640, "Hasty clicks! Look before you click: the cursor rests a moment."},
    {4030, "Circe's table is laden with her things. Find the ones the list names."},
    {0, "# The task list"},
    {3699, "Tasks"},
    {3700, "Slow down: look before you click."},
};

// UTF-16 little-endian with its byte-order mark and CR LF line ends. Every id is noted with where
// it comes from in `sources`, so that an id used twice is found.
std::string EncodeTexts(const EpisodeList& episodes, std::vector<episodes::TextSource>& sources) {
    std::string out = "\xFF\xFE";
    // Appends one line. With an id the text becomes "1 Play" and a line end, eight units and so
    // sixteen bytes; a row with id 0 is written bare, without a number.
    auto line = [&out, &sources](int id, const std::string& text, const std::string& source) {
        // The heading rows all share id 0, so noting them would make them look like one id used
        // many times.
        if (id != 0) sources.push_back({id, source});
        std::string utf8 = id ? std::to_string(id) + " " + text : text;
        utf8 += "\r\n";
        // The split into bytes comes after the conversion, low byte first to match the byte-order
        // mark: 'P', 0x0050, gives 50 and then 00.
        for (char16_t u : kit::Utf8ToUtf16(utf8)) {
            out += static_cast<char>(u & 255);
            out += static_cast<char>(u >> 8);
        }
    };
    // The shell's ids stand in kTexts among the demo's own rows, so each is looked up to tell in
    // `sources` which of the two it belongs to. The label changes nothing in the file.
    const std::vector<int>& shell = ShellTextIds();
    for (const TextLine& text : kTexts)
        line(text.id, text.text, std::find(shell.begin(), shell.end(), text.id) != shell.end() ? "shell" : "demo");
    for (const PuzzleText& text : PuzzleCloseUpTexts())
        line(text.id, text.text, "close-up puzzles");
    if (episodes::FindEpisode(episodes, 1) == nullptr)
        for (const NewGameStandInText& text : NewGameStandInTexts())
            line(text.id, text.text, "new game's stand-in");
    for (const std::vector<MinigameText>* texts : {&MinigameHelpTexts(), &MinigameEp12Texts(), &MinigameEp34Texts(),
                                                   &MinigamesHudTexts(), &MinigameEp5Texts()})
        for (const MinigameText& text : *texts)
            line(text.id, text.text, "minigames");
    for (const episodes::Episode* episode : episodes)
        for (const episodes::Text& text : episode->texts)
            line(text.id, text.line, "episode " + std::to_string(episode->number));
    return out;
}

} // namespace

// Builds the settings as one string. `haveMoreGames` sets the single attribute that varies; the
// two disabled-object entries written out here stand first, whatever episodes are in the list.
std::string GameSettingsXml(bool haveMoreGames, const EpisodeList& episodes) {
    std::string x = XmlDeclaration();
    x += "<game_settings\n"
         "    ambient_sounds_volume=\"100\"\n"
         "    cheats_can_be_enabled=\"0\"\n"
         "    options_checker_x_shift=\"0\"\n"
         "    ho_names_start_draw_y=\"671\"\n"
         "    ho_names_draw_y_step=\"30\"\n"
         "    hint_time_casual=\"10.0\"\n"
         "    hint_time_advanced=\"30.0\"\n"
         "    load_all_resources=\"0\"\n"
         "    show_splashes=\"1\"\n"
         "    have_more_games=\"" +
         std::string(haveMoreGames ? "1" : "0") +
         "\"\n"
         "    can_enable_f5=\"0\"\n"
         "    time_from_active_zones_blink=\"15.0\"\n"
         "    fly_hint_speed=\"6.5\"\n"
         "    scip_mini_game_time_casual=\"120.0\"\n"
         "    scip_mini_game_time_advanced=\"250.0\">\n"
         "    <disabled_objects>\n"
         "        <entry level_xml=\"data/levels/demo/storeroom/storeroom.xml\"\n"
         "            image=\"saffron_jar_open amber_bead lit_lamp\" />\n"
         "        <entry level_xml=\"data/levels/ep_2/fishing_mini_game/fishing_mini_game.xml\"\n"
         "            image=\"raw_fish_1_ep2 raw_fish_2_ep2 raw_fish_3_ep2 woods_1_on_right_place "
         "woods_2_on_right_place woods_3_on_right_place woods_4_on_right_place woods_5_on_right_place "
         "woods_6_on_right_place fireplace_fire\" />\n";
    // These entries have to land between the opening and closing `disabled_objects` tags, so the
    // loop stays ahead of the closing text. With no episodes just the two fixed entries remain.
    for (const episodes::Episode* episode : episodes)
        x += episodes::DisabledObjectEntries(*episode);
    x += "    </disabled_objects>\n"
         "</game_settings>\n";
    return x;
}

namespace {

std::string ItemDescriptionsXml(const EpisodeList& episodes) {
    std::string rows = episodes::ItemRows(DemoItems());
    rows += episodes::CatalogueRows(episodes);
    return Root("items", {}, rows);
}

// The images an episode's load screen preloads, named like the image cache's keys (backslashes,
// no extension).
std::string ImageListXml(int episode, const EpisodeList& episodes) {
    // A described episode takes precedence, number 1 included; the fallbacks below are reached
    // only for a number without a description.
    if (const episodes::Episode* described = episodes::FindEpisode(episodes, episode))
        return episodes::ImageListXml(*described);
    // An empty list is still a whole document, so WriteGameData can write a file for each number
    // it loops over.
    if (episode != 1) return XmlDeclaration() + "<images_list />\n";
    return XmlDeclaration() + "<images_list\n"
                              "    image_1=\"images\\ep_1\\troy_day\\tutorial\" />\n";
}

} // namespace

const std::vector<episodes::Item>& DemoItems() {
    using episodes::Look;
    // The number in each row is a text id in kTexts, 8200 being "Bronze key", so a changed id has
    // to be changed in both tables.
    static const std::vector<episodes::Item> items = {
        {"key", Look::Key, "", 8200, {}},
        {"rope", Look::Rope, "", 8201, {}},
        {"amphora", Look::Amphora, "", 8202, {"amphora_shard_1", "amphora_shard_2"}},
        {"silver_coin", Look::Coin, "", 8203, {}},
    };
    return items;
}

// Scans kTexts from the top and returns the first match. It does not look at the texts that
// puzzles, minigames or episodes bring: an id found only there gives an empty string, as an
// unknown one does. Id 0 gives the first heading line, and a "\n" in a text comes back as its two
// characters.
std::string GameText(int id) {
    for (const TextLine& text : kTexts)
        if (text.id == id) return text.text;
    return {};
}

// The ids that program code asks for, each with words for who asks, which MissingTexts puts into
// its message. The list is made at the first call and shared by reference afterwards.
const std::vector<AskedText>& ProgramTextIds() {
    static const std::vector<AskedText> ids = [] {
        std::vector<AskedText> asked;
        // Only positive ids are taken, so the shell's -1 and -2 are left out of this list.
        for (int id : ShellTextIds())
            if (id > 0) asked.push_back({id, "the shell"});
        // Named by hand: a board that asks for a further text needs a row here for its absence to
        // be reported. Not all of these are in kTexts: 373, 378, 500, 2201, 3251 and 4301 have to
        // come from the other tables EncodeTexts reads.
        const std::vector<AskedText> boards = {
            {28, "the cut-scene board's skip button"},
            {31, "the board's how-to-play button"},
            {32, "the close-ups' and minigames' skip button"},
            {35, "the minigames' restart button"},
            {373, "the chest close-up's locked lid"},
            {378, "the chest close-up's lid"},
            {500, "the puzzle boards' farewell"},
            {640, "the board's wrong-click penalty"},
            {2201, "the temple doors' board when solved"},
            {3251, "the fountain's board when solved"},
            {3699, "the task list"},
            {4030, "the hidden-object board on entering Circe's table"},
            {4301, "the cards board at a dead end"},
            {4509, "the hidden-object board's first visit"},
            {4510, "the walking board's first click"},
        };
        asked.insert(asked.end(), boards.begin(), boards.end());
        return asked;
    }();
    return ids;
}

// Returns one message per unmet request, in the order of `asked`; an id asked for by two callers
// gives two messages, each naming its own. `who` is set into a sentence, as in "game text 35,
// which the minigames' restart button asks for, is missing", so it has to read as a noun phrase.
std::vector<std::string> MissingTexts(const std::vector<episodes::TextSource>& texts,
                                      const std::vector<AskedText>& asked) {
    std::vector<std::string> missing;
    for (const AskedText& a : asked)
        if (std::none_of(texts.begin(), texts.end(),
                         [&a](const episodes::TextSource& t) { return t.id == a.id; }))
            missing.push_back("game text " + std::to_string(a.id) + ", which " + a.who +
                              " asks for, is missing from data/gametexts.txt");
    return missing;
}

void WriteGameData(ContentWriter& out, const EpisodeList& episodes) {
    // Filled by EncodeTexts, so the texts have to be encoded before the two checks below: against
    // an empty list no clash would show and each asked id would count as missing.
    std::vector<episodes::TextSource> sources;
    out.Write("data/gametexts.txt", EncodeTexts(episodes, sources));
    for (const std::string& clash : episodes::TextIdClashes(sources))
        out.Refuse(clash);
    // A copy, because the episodes' ids are added to it and the list behind ProgramTextIds is
    // shared.
    std::vector<AskedText> asked = ProgramTextIds();
    for (const episodes::Episode* episode : episodes)
        for (const AskedText& a : episodes::AskedTextIds(*episode))
            asked.push_back(a);
    for (const std::string& missing : MissingTexts(sources, asked))
        out.Refuse(missing);
    out.Write("data/game_settings.xml", GameSettingsXml(false, episodes));
    out.Write("data/items_descs.xml", ItemDescriptionsXml(episodes));
    // The more-games screen's links, one beside the data per object there, named after it.
    for (const std::string game : {"game_1", "game_2"})
        out.Write(game + ".url", "[InternetShortcut]\r\nURL=https://www.example.com/" + game + "\r\n");
    // All seven numbers get a file, whether or not `episodes` describes them.
    for (int episode = 1; episode <= 7; ++episode)
        out.Write("images/ep_" + std::to_string(episode) + "/images_list.xml", ImageListXml(episode, episodes));
}

// Serves two readers: EncodeTexts labels these ids "shell", and ProgramTextIds asks for the
// positive ones. Ids 28, 31, 32 and 35 are not here, since ProgramTextIds lists them with the
// button that asks; put here as well, each would be reported twice when missing.
const std::vector<int>& ShellTextIds() {
    static const std::vector<int> ids = {-2, -1, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                         21, 23, 24, 25, 26, 27, 30, 33, 34, 36, 37, 38,
                                         // The board base's remarks for a click on nothing.
                                         4650, 4651, 4652, 4653};
    return ids;
}

} // namespace contentgen
