#include "game/SettingsFile.h"

#include "framework/PathUtil.h"
#include "framework/StrFormat.h"
#include "framework/StringUtil.h"
#include "game/GameUtil.h"
#include "game/XmlNode.h"
#include "kit/KFile.h"

namespace Ember {

namespace {

// What marks a file the framework's property store wrote: entries of its kinds, each named by
// an "id". The name of the root does not tell: ours may carry any name.
bool IsPropertyStoreFile(const CXmlNode& root) {
    for (unsigned i = 0; i < root.GetChildCount(); ++i) {
        const CXmlNode* entry = root.ChildAt(static_cast<int>(i));
        if (entry == nullptr || entry->FindAttribute("id") == nullptr) continue;
        for (const char* kind : {"Integer", "Boolean", "Double", "String", "StringArray"})
            if (entry->GetName() == kind) return true;
    }
    return false;
}

int ReadVolume(const CXmlNode& root, const char* name) {
    const CXmlAttribute* a = root.FindAttribute(name);
    if (!a) return 70;
    return static_cast<int>(Clamp(static_cast<float>(TextToInt(a->value)), 0.0f, 100.0f));
}

} // namespace

std::u16string GetSettingsPath() {
    return GetAppDataFolder() + u"settings.xml";
}

void ReadSettingsFile(SettingsFileValues& values) {
    // Without a per-user folder the bare file name would name a file of the game's data folder.
    std::unique_ptr<CXmlNode> root =
        GetAppDataFolder().empty() ? nullptr : CXmlNode::LoadWide(GetSettingsPath());
    // A file the framework left in its property format is not ours: the defaults apply and the
    // next write replaces it.
    if (!root || IsPropertyStoreFile(*root)) {
        values.musicVolume = 70;
        values.sfxVolume = 40;
        return;
    }
    if (const CXmlAttribute* a = root->FindAttribute("IsWindowed"))
        values.windowed = TextToInt(a->value) != 0;
    values.musicVolume = ReadVolume(*root, "MusicVolume");
    values.sfxVolume = ReadVolume(*root, "SfxVolume");
    if (const CXmlAttribute* a = root->FindAttribute("WaitForVSync"))
        values.vSyncWanted = TextToInt(a->value) != 0;
    if (const CXmlAttribute* a = root->FindAttribute("Muted"))
        values.muteCount = TextToInt(a->value) != 0 ? 1 : 0;
}

bool WriteSettingsFile(const SettingsFileValues& values) {
    std::u16string folder = GetAppDataFolder();
    if (folder.empty()) return false;
    std::u16string path = GetSettingsPath();
    if (!kit::FileExists(WideToNarrow(path))) MakeDirectoriesW(folder, 0700);
    CXmlNode root("root");
    root.AddAttribute("IsWindowed", StrFormat("%i", values.windowed ? 1 : 0));
    root.AddAttribute("MusicVolume", StrFormat("%i", values.musicVolume));
    root.AddAttribute("SfxVolume", StrFormat("%i", values.sfxVolume));
    root.AddAttribute("Muted", StrFormat("%i", values.muteCount - values.autoMuteCount > 0 ? 1 : 0));
    root.AddAttribute("WaitForVSync", StrFormat("%i", values.vSyncActive ? 1 : 0));
    return CXmlNode::Save(path, &root);
}

} // namespace Ember
