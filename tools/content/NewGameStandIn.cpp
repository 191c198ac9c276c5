// New game's level until the first episode's opening is written: a cut scene of one line that
// leads back to the main menu. The episode's own opening replaces this file whole.
#include "tools/content/ContentTree.h"
#include "tools/content/LevelXml.h"

namespace contentgen {

const std::vector<NewGameStandInText>& NewGameStandInTexts() {
    static const std::vector<NewGameStandInText> texts = {
        {0, "# New game's level until the first episode's opening is written"},
        {9000, "The first episode's story begins here soon. Back to the menu for now."},
        // The tasks the opening's set-up gives; episode 1 has lines of its own for them.
        {3701, "Go ashore and look around the old fort."},
        {3706, "Find what lies hidden in the courtyard."},
        {3707, "Open the way through the gatehouse."},
        {3708, "Search the storeroom for something useful."},
    };
    return texts;
}

void WriteNewGameStandIn(ContentWriter& out) {
    const std::string folder = "data/levels/ep_1/start_cut_scene/";
    out.Write(folder + "start_cut_scene.xml",
              Root("level",
                   {{"level_type", "cut_scene"},
                    {"background", folder + "start_cut_scene_background.xml"},
                    {"next_level", "data/levels/main_menu/mainmenu.xml"},
                    {"show_skip_button", "1"}},
                   Element("phrases", {}, Element("phrase", {{"text", "9000"}}, {}, 2))));
    out.Write(folder + "start_cut_scene_background.xml",
              ObjectList({{"images/demo/opening/sea.jpg", 0, 0, 0, {kStill}}}));
}

} // namespace contentgen
