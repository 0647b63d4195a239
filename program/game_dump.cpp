// The game section of a screen dump: card codes as strings, every list whole from slot 1,
// stale slots included, flags as 0 or 1.
#include "program/game_dump.h"

#include "texts/texts.h"
#include "platform/pc/cp437.h"
#include "comfort/enhancements.h"
#include "record/state.h"

namespace {

void appendString(std::string& json, const std::string& cp437) {
    json += '"';
    for (unsigned char ch : pc::cp437ToUtf8(cp437)) {
        if (ch == '"' || ch == '\\') {
            json += '\\';
            json += static_cast<char>(ch);
        } else if (ch < 0x20) {
            static const char hex[] = "0123456789abcdef";
            json += "\\u00";
            json += hex[ch >> 4];
            json += hex[ch & 15];
        } else {
            json += static_cast<char>(ch);
        }
    }
    json += '"';
}

template <typename Array, typename Each>
void appendList(std::string& json, const char* name, const Array& list, Each each) {
    json += ",\n  \"";
    json += name;
    json += "\": [";
    for (size_t i = 1; i < list.size(); ++i) {
        if (i > 1) json += ", ";
        each(list[i]);
    }
    json += ']';
}

}  // namespace

void appendGameSection(std::string& json) {
    // Comfort is no field of the game record: a member of its own, there only when it is on.
    if (!runChoices().enhancements.none()) json += "\"comfort\": 1,\n";
    // The language, as the switch is: there only when it is not the original's Dutch.
    if (language() != Language::Dutch) json += std::string("\"language\": \"") + languageCode(language()) + "\",\n";
    const GameState& g = Game;
    auto number = [&](long long v) { json += std::to_string(v); };
    auto code = [&](const std::string& c) { appendString(json, c); };
    json += "\"game\": {\n  \"DrawPointer\": ";
    number(g.DrawPointer);
    appendList(json, "Deck", g.Deck, code);
    appendList(json, "DrawOrder", g.DrawOrder, [&](int v) { number(v); });
    appendList(json, "UsedFlags", g.UsedFlags, [&](bool v) { number(v ? 1 : 0); });
    appendList(json, "PlayerHand", g.PlayerHand, code);
    json += ",\n  \"PlayerCount\": ";
    number(g.PlayerCount);
    appendList(json, "ComputerHand", g.ComputerHand, code);
    json += ",\n  \"ComputerCount\": ";
    number(g.ComputerCount);
    json += ",\n  \"OpenCard\": ";
    code(g.OpenCard);
    json += ",\n  \"DrewThisTurn\": ";
    number(g.DrewThisTurn ? 1 : 0);
    appendList(json, "ShownCache", g.ShownCache, code);
    json += ",\n  \"PlayerScore\": ";
    number(g.PlayerScore);
    json += ",\n  \"ComputerScore\": ";
    number(g.ComputerScore);
    json += ",\n  \"PlayerName\": ";
    code(g.PlayerName);
    json += ",\n  \"FrameReady\": ";
    number(g.FrameReady ? 1 : 0);
    json += ",\n  \"OverflowShown\": ";
    number(g.OverflowShown ? 1 : 0);
    json += "\n}";
}
