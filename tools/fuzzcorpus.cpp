// Writes the seed inputs of the fuzz targets: `kaldoran_fuzzcorpus <folder>` fills
// <folder>/<target>/ for every target below (the repository's fuzz/corpus/ by default when run
// from the repository root). Each target gets a few small valid inputs, made through our own
// writers and encoders where we have one, and a few damaged ones: cut short, with bytes flipped,
// or with a size field that lies. The bytes are the same on every run on the same system.
#include "game/UserProfile.h"
#include "game/XmlNode.h"
#include "kit/KImageEncoder.h"
#include "media/Buffer.h"
#include "media/EmberProperties.h"
#include "media/EmberPropertiesWriter.h"
#include "tools/content/MinigamesEp12.h"
#include "tools/content/MinigamesHud.h"
#include "tools/content/MinigamesEp5.h"
#include "tools/content/SoundMaker.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Seeds = std::vector<std::pair<std::string, std::string>>;

// The first half of the bytes.
std::string Truncated(const std::string& bytes) {
    // Integer division rounds down, so seven bytes become three, and an empty string stays empty.
    // For an input with a header the cut keeps the start intact and loses the tail, so a reader
    // gets some way in before the bytes run out.
    return bytes.substr(0, bytes.size() / 2);
}

// Every byte at a third, a half and two thirds of the way inverted.
std::string Flipped(std::string bytes) {
    // For 90 bytes the positions are 30, 45 and 60. Inputs of five bytes or more get three
    // different positions, and the check against the size leaves an empty input as it is. Byte 0
    // stays unchanged from three bytes up, which matters to callers that put a selector byte in
    // front before they flip.
    for (size_t at : {bytes.size() / 3, bytes.size() / 2, bytes.size() * 2 / 3})
        if (at < bytes.size()) bytes[at] = static_cast<char>(~bytes[at]);
    return bytes;
}

// Overwrites four bytes in place, lowest byte first whatever the machine's own byte order, so 70
// is stored as 46 00 00 00 in hex. It never grows the string: the caller must make sure that at +
// 4 does not pass the end.
void PutLe32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Splits each 16-bit unit into low byte, then high byte, with the FF FE mark in front when asked
// for. A character outside the basic plane is already two units in the view and goes out as that
// pair. Leaving the mark off gives a reader nothing but the text itself to tell the encoding by.
std::string Utf16Le(std::u16string_view text, bool bom) {
    std::string bytes = bom ? "\xFF\xFE" : "";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// The high byte goes first here, and the FE FF mark is always written, so the same text as in
// Utf16Le gives the same length with each pair of bytes swapped.
std::string Utf16Be(std::u16string_view text) {
    std::string bytes = "\xFE\xFF";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

// Makes a sine at half of full scale, with the samples interleaved: the frame loop is outside and
// the channel loop inside, so stereo runs left, right, left, right. Each further channel
// multiplies the pitch, so the second is an octave above the first and swapped channels would
// show. At 11025 frames a second a step of 0.2 radians is about 351 Hz.
contentgen::SoundBuffer Tone(int channels, int frames) {
    contentgen::SoundBuffer sound;
    sound.rate = 11025;
    sound.channels = channels;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            sound.samples.push_back(0.5f * std::sin(0.2f * static_cast<float>(i * (c + 1))));
    return sound;
}

// Encodes short tones once and derives the damaged files from those same bytes, so a damaged seed
// differs from its valid partner only in the damage. The Ogg tone has 1100 frames, about a tenth
// of a second.
Seeds SoundSeeds() {
    std::string mono = contentgen::EncodeWav(Tone(1, 64));
    std::string stereo = contentgen::EncodeWav(Tone(2, 32));
    std::string ogg = contentgen::EncodeOggVorbis(Tone(1, 1100), -0.1f, "seed");
    // A data chunk that claims far more bytes than the file holds.
    std::string longData = mono;
    // Offset 40 is the size field of the data chunk only in the plain layout: 12 bytes of RIFF
    // header, 24 of format chunk, then the four letters "data". If EncodeWav ever puts another
    // chunk before the data, this offset has to move with it.
    PutLe32(longData, 40, 0x7FFFFFF0u);
    return {{"valid-mono.wav", mono},
            {"valid-stereo.wav", stereo},
            {"valid-tone.ogg", ogg},
            {"damaged-truncated.wav", Truncated(mono)},
            {"damaged-data-size.wav", longData},
            {"damaged-truncated.ogg", Truncated(ogg)},
            {"damaged-flipped.ogg", Flipped(ogg)}};
}

// Fills the pixels row by row from the top, as width times height values. The two colours differ
// in their top byte, 80 against FF, and x * 8 is added to the lowest byte so that neighbouring
// columns differ too. That sum stays within its byte up to x = 23, where 0x40 + 184 is 248; a
// wider picture would carry into the next byte.
KPicture Checker(int width, int height) {
    KPicture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(((x + y) % 2 ? 0xFF20C040u : 0x80E01010u) +
                                     static_cast<uint32_t>(x * 8));
    return picture;
}

// A 2 × 2 picture, 24 bits a pixel, bottom row first.
std::string Bmp() {
    // Two letters and 52 zero bytes make the 54 bytes of the file header (14) and info header
    // (40). The fields are then written over the zeros, so those not set below stay zero.
    std::string file = "BM";
    file.append(52, '\0');
    // The file size at offset 2 is 54 bytes of headers plus 16 of pixels, and offset 10 says where
    // the pixels start. Both must change if the picture or the headers do, as must the pixel size
    // at offset 34.
    PutLe32(file, 2, 54 + 16);
    PutLe32(file, 10, 54);
    PutLe32(file, 14, 40);
    PutLe32(file, 18, 2);
    PutLe32(file, 22, 2);
    file[26] = 1;
    file[28] = 24;
    PutLe32(file, 34, 16);
    // Two pixels of three bytes take 6, and a BMP row is padded to a multiple of four, hence the
    // two zeros at the end of each row. The bytes run blue, green, red, so this bottom row is red
    // and white and the next one green and blue. The explicit length of 8 is needed because the
    // literals start with a zero byte.
    file += std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
    file += std::string("\x00\xFF\x00\xFF\x00\x00\x00\x00", 8);
    return file;
}

// The fuzz target reads the first byte as the format: 0 PNG, 1 JPEG, 2 BMP.
Seeds ImageSeeds() {
    std::string png, rgbPng, jpeg;
    kit::EncodePng(Checker(4, 3), true, png);
    kit::EncodePng(Checker(3, 2), false, rgbPng);
    kit::EncodeJpeg(Checker(8, 8), 75, jpeg);
    std::string bmp = Bmp();
    std::string hugeBmp = bmp;
    // Only the width changes, to 16777215. At three bytes a pixel one row would need about 50
    // million bytes, while the file still holds 16, so a reader has to compare the claimed size
    // with what is there.
    PutLe32(hugeBmp, 18, 0x00FFFFFFu);
    // The old 12-byte header, whose 16-bit height 0xFF36 is 65334 rows.
    std::string oldHeader("BM\0\0\0\0\0\0\0\0\x1A\0\0\0\x0C\0\0\0\x10\0\x36\xFF\x01\0\x01\0", 26);
    oldHeader.append(16, '\x55');
    // The format byte is put in front after the damage is done, so Truncated and Flipped can't
    // change which decoder is chosen. It is added as a character, not as a string literal, because
    // "\0" as a C string would be empty and PNG seeds would lose their selector.
    return {{"valid-alpha.png", '\0' + png},
            {"valid-rgb.png", '\0' + rgbPng},
            {"valid.jpg", '\1' + jpeg},
            {"valid.bmp", '\2' + bmp},
            {"damaged-truncated.png", '\0' + Truncated(png)},
            {"damaged-flipped.png", '\0' + Flipped(png)},
            {"damaged-truncated.jpg", '\1' + Truncated(jpeg)},
            {"damaged-huge-width.bmp", '\2' + hugeBmp},
            {"damaged-old-header-height.bmp", '\2' + oldHeader}};
}

// The same text goes out in both UTF-16 byte orders. Besides plain entries it has a comment, a
// negative number, a line of blanks, a number with no text, letters beyond ASCII and a line that
// doesn't start with a number.
Seeds GameTextsSeeds() {
    const std::u16string texts = u"# Interface texts\r\n-1 Kaldoran\r\n1 Play\r\n2 Quit\r\n"
                                 u"10 Welcome, %s!\r\n  \r\n20\r\n30 Ünïcödé – текст\r\nx not a number\r\n";
    // The literal is split after \x9C because a hex escape takes every hex digit that follows:
    // joined to "ber", it would swallow the b and the e as well.
    std::string utf8 = "\xEF\xBB\xBF# Menu\n1 Play\n2 \xC3\x9C"
                       "ber\n3 Options\n";
    // The odd-length seed adds a single byte after whole 16-bit units, so the last unit is half
    // there. Taking six bytes off the UTF-8 text removes "tions" and its line end, which leaves a
    // last line of "3 Op".
    return {{"valid-utf16le.txt", Utf16Le(texts, true)},
            {"valid-utf16be.txt", Utf16Be(texts)},
            {"valid-utf8.txt", utf8},
            {"valid-no-mark.txt", Utf16Le(u"5 Back\n6 More games\n", false)},
            {"damaged-odd-length.txt", Utf16Le(texts, true) + "7"},
            {"damaged-truncated-utf8.txt", utf8.substr(0, utf8.size() - 6)},
            {"damaged-flipped.txt", Flipped(Utf16Le(texts, true))}};
}

// profiles.xml as the profile writer makes it, from one rich and one empty player.
Seeds ProfileSeeds() {
    // This text is not a seed itself. It is parsed, read into a profile and written out again, so
    // the seed has the form the writer gives it. The name is a list of decimal character codes,
    // each with a space after it: 80 105 112 is "Pip".
    const char* user =
        "<user name='80 105 112 ' difficulty='advanced' active_level='levels/ep1/hall.xml' "
        "toolbar_locked='1' "
        "cut_scene_summary='2'><items><key icon_file='items/key.png' need_parts='a b' "
        "have_parts='a'/></items>"
        "<tasks task_0='3' task_1='7'/><was_added_tasks task_0='3'/><was_deleted_tasks task_0='1'/>"
        "<items_names_was_found item_name_0='cup'/>"
        "<opened_objects><item image='door' level_xml='levels/ep1/hall.xml'/></opened_objects>"
        "<moved_objects><o level='levels/ep1/hall.xml' name='vase' pos_x='12.5' pos_y='-3'/></moved_objects>"
        "<flags><flag name='time_from_use_hint' value='12.250000'/></flags>"
        "<erased_hints><h name='hint_1'/></erased_hints>"
        "<disabled_objects><o level_xml='l.xml' image='rope' skip_from_draw='1'/></disabled_objects>"
        "<ho_board_states><s level_xml='ho/attic.xml'><collected_objects n0='apple'/>"
        "<opened_objects n0='chest'/></s></ho_board_states>"
        "<disabled_transfert_zones><z level_xml='l.xml' name='exit'/></disabled_transfert_zones>"
        "<added_objects><o level_xml='l.xml' image_file='a.png' pos_x='1' pos_y='2' render_queue='4'/>"
        "</added_objects></user>";
    std::unique_ptr<Ember::CXmlNode> read = Ember::CXmlNode::Parse(user);
    Ember::CUserProfile rich(nullptr, u"");
    if (read) rich.Read(*read);
    Ember::CUserProfile empty(nullptr, u"New");
    Ember::CXmlNode root("root");
    // The active name is encoded by the same function the profile code offers, so its form in the
    // root doesn't have to be kept in step by hand. It is the name of the rich player, who is
    // written first below.
    root.AddAttribute("active_user_name", Ember::EncodeProfileName(u"Pip"));
    rich.Write(*root.AddChild("user"));
    empty.Write(*root.AddChild("user"));
    std::string profiles = Ember::CXmlNode::Print(&root);
    return {{"valid-profiles.xml", profiles},
            {"valid-minimal.xml", "<root><user name='65 '/></root>"},
            {"damaged-truncated.xml", Truncated(profiles)},
            {"damaged-flipped.xml", Flipped(profiles)},
            {"damaged-unclosed.xml", "<root><user name='65 '><items><key icon_file='i'></user>"}};
}

// Stores one value of each kind the setters offer, with cases that are easy to lose: a negative
// integer, a string beyond ASCII and a list with an empty entry in the middle. A second store with
// nothing in it gives the smallest output the writer makes.
Seeds BinaryPropertySeeds() {
    Ember::EmberProperties store;
    store.SetBoolean(u"fullscreen", true);
    store.SetInteger(u"volume", -42);
    store.SetDouble(u"gamma", 1.25);
    store.SetString(u"name", u"Pip – ü");
    store.SetStringVector(u"recent", {u"a", u"", u"ccc"});
    Ember::Buffer full;
    Ember::EmberPropertiesWriter(&store).BuildBinaryProperties(full);
    Ember::EmberProperties none;
    Ember::Buffer empty;
    Ember::EmberPropertiesWriter(&none).BuildBinaryProperties(empty);
    // The length is passed along with the pointer because binary data may hold zero bytes, at
    // which a string made from the pointer alone would stop.
    std::string bytes(reinterpret_cast<const char*>(full.GetDataPtr()), full.GetDataLen());
    // The bad-mark seed puts four other bytes in place of the first four and keeps the rest and
    // the total length. It needs at least four bytes of output, since substr throws when its start
    // is past the end.
    return {{"valid-all-kinds.bin", bytes},
            {"valid-empty.bin",
             std::string(reinterpret_cast<const char*>(empty.GetDataPtr()), empty.GetDataLen())},
            {"damaged-truncated.bin", Truncated(bytes)},
            {"damaged-flipped.bin", Flipped(bytes)},
            {"damaged-bad-mark.bin", "skbq" + bytes.substr(4)}};
}

// The script defines its lists and layers before the commands that name them, and Shadow is made
// from Main only after Main is set up. Chars, Widths and Rects have five entries each that belong
// together by position: the widths 6, 5, 3, 4, 4 are also the rectangle widths, and their running
// sum gives the left edges 0, 6, 11, 14, 18. Change the three lists together.
Seeds FontDescriptorSeeds() {
    const std::string descriptor =
        "# seed font\r\n"
        "Define Chars ('A', 'b', ' ', '1', '.');\n"
        "Define Widths (6, 5, 3, 4, 4);\n"
        "Define Rects ((0,0,6,8), (6,0,5,8), (11,0,3,8), (14,0,4,8), (18,0,4,8));\n"
        "CreateHorzSpanRectList Spans (0 8 0 8) (6 5 3);\n"
        "SetDefaultPointSize 12;\n"
        "CreateLayer Main;\n"
        "LayerSetImage Main 'font.png';\n"
        "SetCharMap ('a') ('A');\n"
        "LayerSetCharWidths Main Chars Widths;\n"
        "LayerSetImageMap Main Chars Rects;\n"
        "LayerSetAscent Main 7;\n"
        "LayerSetSpacing Main 1;\n"
        "LayerSetKerningPairs Main ('Ab') (-1);\n"
        "LayerSetColorMult Main (1.0, 0.5, 0.5, 1.0);\n"
        "CreateLayerFrom Shadow Main;\n"
        "LayerRequireTags Shadow ('bold');\n"
        "LayerSetOffset Shadow (1, 1);\n"
        "LayerSetDrawMode Shadow 1;\n"
        "LayerSetBaseOrder Shadow -1;\n";
    return {{"valid-layers.txt", descriptor},
            {"valid-utf16.txt",
             Utf16Le(u"CreateLayer L;\nLayerSetImage L 'x.png';\nLayerPointRange L 8 20;\n", true)},
            {"damaged-truncated.txt", Truncated(descriptor)},
            {"damaged-flipped.txt", Flipped(descriptor)},
            {"damaged-unclosed.txt", "Define Chars ('A', 'B';\nCreateLayer (\"Main;\n"}};
}

// The fuzz target puts a 16 × 16 "page.png" beside the file.
Seeds GlyphTableSeeds() {
    // The raw string opens directly with the XML declaration because XML allows nothing before it.
    // The rectangles of A and b fit in the 16 × 16 page, while C uses plane 1, whose picture is
    // not put beside the file, so the case of a page that can't be loaded is covered too.
    const std::string table = R"(<?xml version="1.0"?>
<KitFont ascent="6" descent="1" height="9" kerning="1" size="14" name="Seed" style="Bold">
  <ImagePlanes>
    <Plane id="0" path="page.png"/>
    <Plane id="1" path="missing.png"/>
  </ImagePlanes>
  <FontTable>
    <Char code="A" graphic_id="0" sx1="0" sy1="0" sx2="4" sy2="6" advance="5" x_offset="0" y_offset="1"/>
    <Char code="b" graphic_id="0" sx1="4" sy1="0" sx2="8" sy2="6" advance="4.5"/>
    <Char code="C" graphic_id="1" sx1="0" sy1="0" sx2="4" sy2="6" advance="4"/>
  </FontTable>
</KitFont>
)";
    // The huge rectangle starts left of the picture and ends far outside it, and 1e30 and -1e12
    // don't fit a 32-bit integer, so both the range check and the conversion of the numbers are
    // put to use.
    return {{"valid-table.xml", table},
            {"valid-no-chars.xml",
             "<KitFont ascent='1' descent='0' height='2' size='8'><ImagePlanes/></KitFont>"},
            {"damaged-truncated.xml", Truncated(table)},
            {"damaged-flipped.xml", Flipped(table)},
            {"damaged-huge-rect.xml",
             "<KitFont height='9'><ImagePlanes><Plane id='0' path='page.png'/></ImagePlanes>"
             "<FontTable><Char code='A' graphic_id='0' sx1='-5' sy1='0' sx2='99999' "
             "sy2='1e30' advance='-1e12'/></FontTable></KitFont>"}};
}

// Images named with a leading '!' come from the image cache, so their modifiers run in the target.
Seeds ResourceSeeds() {
    // The groups cover each kind of entry: images, a sound, music and a font. The "cells" image
    // has 2 rows of 3 columns, six cells, with a frame map that lists three numbers. The "masked"
    // one has no '!', so it names ordinary picture files.
    const std::string resources =
        "<ResourceManifest>\n"
        "<Resources id=\"Init\">\n"
        "  <SetDefaults path=\"images\" idprefix=\"IMG_\"/>\n"
        "  <Image id=\"plain\" path=\"!program\"/>\n"
        "  <Image id=\"turned\" path=\"!program\" rotation=\"90\" mirrorx=\"\" colorize=\"200,100,50,255\" "
        "hue=\"30\"/>\n"
        "  <Image id=\"cells\" path=\"!program\" rows=\"2\" cols=\"3\" anim=\"pingpong\" framedelay=\"10\" "
        "framemap=\"0 1 2\" scalex=\"0.5\" scaley=\"2\"/>\n"
        "  <Image id=\"masked\" path=\"hero.png\" alphaimage=\"hero_a.png\" noalpha=\"\" nopurge=\"\"/>\n"
        "</Resources>\n"
        "<Resources id=\"Sounds\">\n"
        "  <Sound id=\"click\" path=\"sounds/click.wav\" volume=\"0.5\"/>\n"
        "  <Music id=\"theme\" path=\"music/theme.ogg\"/>\n"
        "  <Font id=\"menu\" path=\"fonts/menu.txt\" size=\"14\" variant=\"bold\"/>\n"
        "</Resources>\n"
        "</ResourceManifest>\n";
    return {{"valid-manifest.xml", resources},
            {"valid-empty.xml", "<ResourceManifest/>"},
            {"damaged-truncated.xml", Truncated(resources)},
            {"damaged-flipped.xml", Flipped(resources)},
            {"damaged-nested.xml", "<ResourceManifest><Resources id='A'><Resources id='B'><Image id='x'/>"
                                   "</Resources></ResourceManifest>"}};
}

// Mixes both quote styles, a comment, an empty element, a processing instruction and character
// references: &#65; and &#x42; are A and B. &nbsp; is not among the five entities XML defines by
// itself. The entity seed adds an unknown name, a code far above the Unicode limit of 10FFFF, a
// reference with no digits and one with no semicolon.
Seeds XmlSeeds() {
    const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<!-- comment -->\n"
                            "<root a=\"1\" b='two &amp; &lt;3&gt;'>\n"
                            "  <child>text &quot;quoted&quot; &#65;&#x42; &nbsp;</child>\n"
                            "  <empty/>\n"
                            "  <?instruction data?>\n"
                            "</root>\n";
    return {{"valid-document.xml", xml},
            {"valid-utf16.xml", Utf16Le(u"<a x='ü'>€</a>", true)},
            {"damaged-truncated.xml", Truncated(xml)},
            {"damaged-flipped.xml", Flipped(xml)},
            {"damaged-entities.xml", "<a b='&unknown;&#xFFFFFFFF;&#;'>&amp</a><"}};
}

// The target reads its input as commands: a kind byte, then a key and a value; these cover each
// kind and a run that stops in the middle of one.
Seeds PropertyRoundTripSeeds() {
    // The lengths are given by hand because the bytes contain zeros, and a string made from the
    // literal alone would end at the first one. Adding or removing a byte means changing the
    // count, 36 or 13 here. In the first seed each line of the literal begins with its kind byte,
    // 0 to 4.
    return {
        {"valid-each-kind.bin", std::string("\x00\x02\x41\x00\x42\x00\x01\x43\x00"
                                            "\x01\x01\x64\x00\x01"
                                            "\x02\x01\x6E\x00\x80\x00\x00\x01"
                                            "\x03\x01\x64\x00\x90"
                                            "\x04\x01\x6C\x00\x02\x01\x61\x00\x00",
                                            36)},
        {"valid-xml-escapes.bin", std::string("\x00\x03\x01\x00\x03\x00\x05\x00\x04\x02\x00\x06\x00", 13)},
        {"damaged-cut-short.bin", std::string("\x04\x05\x41", 3)}};
}

// Zone files (the same bytes are also read as a waypoint file).
Seeds ZoneFileSeeds() {
    // The first zone carries many attributes and both kinds of nested list, while the second has
    // just a few, so that reading with values absent is covered as well.
    const std::string zones =
        "<zones>\n"
        "  <rect_zone name=\"gate\" rect=\"100 200 300 260\" on_mouse_text=\"42\" cursor_type=\"move_up\"\n"
        "      use_sound=\"sounds/creak 0.5\" use_sound_1=\"key sounds/unlock 0\" help_pos=\"210 230\"\n"
        "      particle_system=\"fire\" particle_system_pos=\"1 2\" render_queue=\"7\" "
        "item_name_to_use=\"key rope\"\n"
        "      help_text=\"12 1.5\" transfert_anim=\"data/animations/cam.anm\" "
        "transfert_anim_scale_point=\"3 4\"\n"
        "      mark_object_as_over=\"door\" transfert_to=\"data/levels/x.xml\" enabled=\"1\">\n"
        "    <zones_to_enable><z level_xml=\"data/levels/a.xml\" name=\"north\"/></zones_to_enable>\n"
        "    <help_texts><t item=\"key\" help_text=\"13 2\"/><t help_text=\"14\"/></help_texts>\n"
        "  </rect_zone>\n"
        "  <object_zone name=\"statue\" object=\"crab_1 statue\" cursor_type=\"QUERY\" "
        "skip_from_help_blink=\"0\"/>\n"
        "</zones>\n";
    const std::string waypoints =
        "<path>\n"
        "  <p pos=\"100 100\" delta_pos=\"20 10\" move_speed_max=\"200\" move_speed_min=\"100\"\n"
        "     stay_time_max=\"0.2\" stay_time_min=\"0.1\"/>\n"
        "  <p pos=\"300 120\"/>\n"
        "</path>\n";
    // The damaged number files mix zones and path points in one document because both readers get
    // the same bytes. Their values sit at the edges of the number types: 2147483647 is the largest
    // 32-bit integer, 3e38 still fits a float but overflows when doubled, 1e39 doesn't fit one at
    // all, and the twenty nines are too many even for 64 bits.
    return {
        {"valid-zones.xml", zones},
        {"valid-waypoints.xml", waypoints},
        {"damaged-truncated.xml", Truncated(zones)},
        {"damaged-flipped.xml", Flipped(zones)},
        {"damaged-numbers.xml",
         "<z><rect_zone rect=\"-2147483648 nan 2147483647 1e40\" help_pos=\"1\" "
         "use_sound_1=\"a b c d\"/><p pos=\"1e39 -1e39\" move_speed_max=\"inf\"/></z>"},
        // What a damaged level gave: numbers beyond any screen or time, in every place one is read.
        {"damaged-hostile.xml",
         "<zones><rect_zone name=\"z\" rect=\"99999999999999999999 -3e38 3e38 65536\" "
         "help_pos=\"3e38 -3e38\" help_text=\"1 1e-30\" use_sound=\"s 3e38\" render_queue=\"-99999999999\" "
         "transfert_anim_scale_point=\"-3e38 3e38\" particle_system_pos=\"1e39 1e39\"/>"
         "<p pos=\"3e38 3e38\" delta_pos=\"-3e38 3e38\" move_speed_max=\"1e-30\" move_speed_min=\"-3e38\" "
         "stay_time_max=\"3e38\" stay_time_min=\"1e-30\"/></zones>"}};
}

// A minigame level of the kind at that index with an object list of the names, side by side on the
// line the boards look for things on.
std::string Ep34Seed(char kind, const std::string& word, const std::vector<std::string>& names) {
    // The names are spaced 105 apart from 125 on: the first three stand at x = 125, 230 and 335,
    // all at y = 548. An empty list still gives a well-formed, empty objects element.
    std::string objects;
    for (size_t i = 0; i < names.size(); ++i)
        objects += "<Object image=\"images/fuzz/" + names[i] + ".png\" pos=\"" + std::to_string(125 + 105 * i) +
                   " 548\"/>";
    // The kind is written as a raw byte, so callers pass the number 4 and not the character '4',
    // which would be 52. The word goes between the quotes unescaped. A caller can therefore close
    // the quote and add attributes, leaving the last one open for the quote that follows here, as
    // the door rings seed does with deviation and objects_to_disable.
    return std::string(1, kind) + "<level level_type=\"" + word +
           "\" background=\"data/levels/fuzz/second.xml\" next_level=\"data/levels/main_menu/mainmenu.xml\"/>"
           "\n--8<--\n<objects>" + objects + "</objects>";
}

// The boards of episodes 6 and 7 (kinds 15 the distillery, 16 the triangles, 18 the keys, 20 the bow), each
// with the object list its level names after the marker line.
Seeds MinigameLevelSeedsEp67() {
    // The opening tag is left without its end on purpose: each seed below adds its own attributes
    // or children and then closes it with "/>" or ">".
    const std::string head = "<level background=\"data/levels/fuzz/second.xml\" "
                             "next_level=\"data/levels/main_menu/mainmenu.xml\"";
    auto object = [](const std::string& name, int x, int y) {
        return "<Object image=\"images/fuzz/" + name + ".png\" pos=\"" + std::to_string(x) + " " + std::to_string(y) +
               "\"/>";
    };
    std::string circles;
    for (int n = 1; n <= 10; ++n)
        circles += object("circle_" + std::to_string(n), 60 * n, 100);
    for (int n = 1; n <= 9; ++n)
        circles += object("triangle_" + std::to_string(n), 60 * n, 300);
    // Each seed is the kind byte in hex (0f is 15, 10 is 16, 12 is 18, 14 is 20), the level, the
    // marker line and the objects. Tubes 3 and 2 list as many collision flags as their size has
    // cells, 3 and 4. Tube 1 instead claims a size beyond 32 bits and a negative one with a single
    // flag, so "valid" means well-formed XML here, not sensible numbers.
    return {{"valid-distillery",
             "\x0f" + head + "><details><d name=\"tube_3\" size_x=\"3\" size_y=\"1\" collisions=\"1 1 1\"/>"
                 "<d name=\"tube_2\" size_x=\"2\" size_y=\"2\" collisions=\"1 0 1 1\"/>"
                 "<d name=\"tube_1\" size_x=\"99999999999\" size_y=\"-7\" collisions=\"1\"/></details></level>"
                 "\n--8<--\n<objects>" + object("tube_3", 192, 20) + object("tube_2", 200, 64) +
                 object("tube_1", 300, 500) + "</objects>"},
            {"valid-triangles", "\x10" + head + "/>\n--8<--\n<objects>" + circles + "</objects>"},
            {"valid-keys",
             "\x12" + head + " right_key_name=\"key_2\" keyhole_rect=\"0 0 1024 768\"/>\n--8<--\n<objects>" +
                 object("key_1", 10, 10) + object("key_2", 300, 200) + object("key_on_keyhole", 400, 100) +
                 "</objects>"},
            {"valid-bow", "\x14" + head + " transfert_zones=\"data/levels/fuzz/second.xml\"/>\n--8<--\n<objects>" +
                              object("beehive", 362, 127) + object("bow_and_hand", 700, 450) +
                              object("arrow", 392, 167) + "</objects>"}};
}

// Minigame levels: a first byte that picks the kind (5 the mirrors board, 9 the Tiresius room, 20
// the bow), the level file, and after the marker line the object list it names.
Seeds MinigameLevelSeeds() {
    // One object lies partly or wholly off the usual screen, with a negative x and a negative
    // render queue, so that positions and draw order are not just small positive numbers.
    const std::string objects =
        "<objects>\n"
        "  <Object image=\"images/ep_3/mirrors/frame.png\" pos=\"10 20\" render_queue=\"2\"/>\n"
        "  <Object image=\"images/ep_3/mirrors/ray.png\" pos=\"-30 900\" render_queue=\"-255\"/>\n"
        "</objects>\n";
    const std::string level = "<level level_type=\"mirrors_minigame\" "
                              "background=\"data/levels/fuzz/second.xml\" "
                              "next_level=\"data/levels/main_menu/mainmenu.xml\"/>";
    const std::string mirrors = "\x05" + level + "\n--8<--\n" + objects;
    // The kind byte leads each seed, and some stop after the level with no marker line, so a level
    // without an object list is covered. The ship seed gives a fitting plank, one whose sizes
    // can't match its sixteen flags, and a part with neither sizes nor an object. The last seed
    // has paths that lead out of the data folder and an object list that breaks off inside a tag.
    return {{"valid-mirrors", mirrors},
            {"valid-tiresius-room", "\x09<level level_type=\"tiresius_room_minigame\" next_level=\"\"/>"},
            {"valid-bow-without-next-level", "\x14<level level_type=\"bow_minigame\"/>"},
            {"valid-door-rings", Ep34Seed(4, "open_doors_minigame\" deviation=\"3.5\" objects_to_disable=\"bar bar",
                                          {"circle_01", "circle_02", "light_01", "helios_door_puzzle", "bar"})},
            {"valid-mirrors-scene", Ep34Seed(5, "mirrors_minigame", {"mirror_1_left", "mirror_8_left", "light_1_right",
                                                                     "light_8_left", "star"})},
            {"valid-helios-keys", Ep34Seed(19, "helios_keys_mini_game", {"sun_moon", "sun_moon"})},
            {"valid-circe-doors", Ep34Seed(10, "circe_doors_minigame", {"circe_puzzle_1_1", "circe_puzzle_1_2",
                                                                       "circe_puzzle_1_3", "circe_puzzle_2_1"})},
            {"valid-repair-ship",
             std::string(1, 8) + "<level level_type=\"repair_ship_minigame\" background=\"data/levels/fuzz/second.xml\" "
                 "next_level=\"data/levels/main_menu/mainmenu.xml\"><details>"
                 "<d image=\"plank_a\" size_x=\"2\" size_y=\"1\" collide=\"1 1\"/>"
                 "<d image=\"plank_b\" size_x=\"99999999999\" size_y=\"-3\" collide=\"0 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\"/>"
                 "<d image=\"nothing\"/></details></level>\n--8<--\n<objects>"
                 "<Object image=\"images/fuzz/plank_a.png\" pos=\"125 548\"/>"
                 "<Object image=\"images/fuzz/plank_b.png\" pos=\"230 548\"/>"
                 "<Object image=\"images/fuzz/hammer.png\" pos=\"400 100\"/></objects>"},
            {"valid-repair-fountain", Ep34Seed(11, "repair_fountain_minigame", {"fountain_button_1", "fountain_button_2",
                                                                               "button_3", "circle_1", "circle_2", "pool"})},
            {"damaged-truncated", Truncated(mirrors)},
            {"damaged-flipped", Flipped(mirrors)},
            {"damaged-outside-paths",
             "\x0b<level background=\"../../etc/passwd\" next_level=\"/etc/hostname\"/>\n--8<--\n<x"}};
}

// Ties a target to the function that builds its seeds. The name is also the folder below the root,
// so it has to match the one the fuzz run looks in. Holding a function rather than finished seeds
// means that each set is built only when its turn comes in main.
struct Target {
    const char* name;
    std::function<Seeds()> seeds;
};

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path root = argc > 1 ? argv[1] : "fuzz/corpus";
    // Several rows may share a name, as the minigame rows do, and their seeds then land in one
    // folder. File names must differ across those rows: a later seed with the same name replaces
    // the earlier file, yet both are counted.
    const Target targets[] = {
        {"FuzzSoundDecode", SoundSeeds},
        {"fuzz_image_decoder", ImageSeeds},
        {"GameTextsFuzz", GameTextsSeeds},
        {"XmlNodeFuzz", ProfileSeeds},
        {"binary_properties_fuzz", BinaryPropertySeeds},
        {"font_descriptor_fuzz", FontDescriptorSeeds},
        {"glyph_table_font_fuzz", GlyphTableSeeds},
        {"resource_xml_fuzz", ResourceSeeds},
        {"xml_parser_fuzz", XmlSeeds},
        {"xml_properties_roundtrip_fuzz", PropertyRoundTripSeeds},
        {"zone_file_fuzz", ZoneFileSeeds},
        {"minigame_level_fuzz", MinigameLevelSeeds},
        {"minigame_level_fuzz", contentgen::MinigameEp12FuzzSeeds},
        {"minigame_level_fuzz", MinigameLevelSeedsEp67},
        {"minigame_level_fuzz", contentgen::MinigamesHudFuzzSeeds},
        {"minigame_level_fuzz", contentgen::MinigameEp5FuzzSeeds},
    };
    size_t written = 0;
    for (const Target& target : targets) {
        const fs::path folder = root / target.name;
        std::error_code ec;
        // A folder that already exists is no error, and files in it that no seed names are left
        // alone, so a renamed seed leaves its old file behind. The error code keeps this call from
        // throwing; if the folder can't be made, opening the file below fails and is reported
        // there.
        fs::create_directories(folder, ec);
        for (const auto& [name, bytes] : target.seeds()) {
            // Binary mode keeps the bytes exact, since text mode on Windows would turn each line
            // feed into two bytes. Truncating drops the rest of a longer file from an earlier run.
            std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Flushing before the test brings out errors that buffering would hide until the
            // destructor, which reports nothing. A stream that failed to open fails here too. The
            // program stops at the first failure and leaves the files written so far in place.
            if (!out.flush()) {
                std::fprintf(stderr, "kaldoran_fuzzcorpus: could not write %s\n", (folder / name).c_str());
                return 1;
            }
            ++written;
        }
    }
    std::printf("kaldoran_fuzzcorpus: %zu seeds written below %s\n", written, root.c_str());
    return 0;
}
