// The words the program shows, one table per language, and the language switch that chooses the
// table. The tables are made when the game is built from the languages' files: texts/languages.txt
// declares the languages, texts/po/ holds their words (tools/make_texts.cpp turns them into the
// tables). Dutch is the original's own wording, byte for byte; every other language is written to
// fit the same places: every text as wide as the Dutch one it stands for (or, where the Dutch has
// room to spare, no wider than its field), the pages with the same rows and page breaks, the
// menu's hot letters in the same column. The original's keys work in every language.
//
// The switch is a setting of the program run, chosen by the host (--language, the web page's
// choice), never a field of the game record: the card codes stay " V", " D", " R" and " 1" in
// either language, only their faces change.
//
// Texts are UTF-8 (box lines, suit symbols); the routines pass them through dos() as before.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// A language of the declaration, by its place there. Its first, Language{}, is the original's
// Dutch (the run's choices start with it).
enum class Language : unsigned char { Dutch = 0 };

// A help or rules page: 14 rows of 22 characters, rows 6 to 19 of the menu panel.
using TextPage = std::array<const char*, 14>;

// A menu entry: its 22-character row and its hot letter, which stands in column 12 and is its key
// beside the original's.
struct MenuEntryText {
    const char* text;
    const char* hotLetter;
};

// How wide each text may be is declared once, by the comments of the template of the languages'
// files ("columns: 17" in texts/po/vorlandimestrak.pot), and checked when the game is built.
struct Texts {
    // The menu panel: its header, the four entries (B, S, H, E) and its footer.
    const char* menuHeader;
    std::array<MenuEntryText, 4> menuEntries;
    const char* panelFooter;
    TextPage helpPage;
    std::array<TextPage, 3> rulesPages;
    // The name panel: the request and the limit it names.
    const char* namePrompt;
    const char* nameDots;
    const char* nameLimit;
    // The typed line's refusal, printed on a line of its own.
    const char* redoFromStart;

    // The status line (row 23, centred): the prompts cover one another, so each is as wide as the
    // Dutch one it stands for.
    const char* yourTurn;
    const char* thinking;
    const char* shuffling;
    const char* suitQuestion;    // the original's question after a jack
    const char* suitKeysShown;   // the same question naming its keys (comfort)
    const char* suitByTouch;     // the same question where input is by touch (comfort)
    const char* wrongCard;       // from column 20 of the status line

    // The score panel.
    const char* scoresHeader;    // from column 2 of row 5
    const char* remarksHeader;   // from column 27 of row 5
    const char* computerName;    // the computer's total's name, here and on the final panel

    // The remark area: 12 columns from column 29 of rows 6 to 8.
    const char* newDeal;         // over the upper line at the shuffle
    const char* cardsLabel;      // the computer's card count, followed by the number
    const char* oneLeft;         // the computer holds one card
    const char* takesCard;       // the computer drew
    const char* playerWins;      // the player's hand is empty
    const char* computerWins;    // the computer's hand is empty
    const char* plays;           // the computer's card follows (comfort)
    const char* passes;          // the computer passes (comfort)
    const char* doesNotFit;      // the refusals (comfort)
    const char* noCard;
    const char* wrongKey;
    // The suit the computer's jack asks for, in suit order (clubs, diamonds, hearts, spades), as
    // wide as the Dutch, so that it covers an earlier remark.
    std::array<const char*, 4> suitNames;

    // The round's result held on the table (comfort), and the prompt under it.
    const char* pileEmpty;
    const char* noPoints;
    const char* heldPlayerWins;
    const char* heldComputerWins;
    const char* pointsWord;      // after "+N"
    const char* resultPrompt;
    const char* resultByTouch;   // the same where input is by touch
    const char* computerHad;     // over the computer's cards left, at a round the player won

    // The final panel and the question of another game (comfort).
    const char* finalHeader;
    const char* playerHasWon;
    const char* computerHasWon;
    const char* anotherGame;
    const char* yesAnswer;       // at the start of the 18-column answer line; its key in brackets
    const char* noAnswer;        // at the end of that line
    const char* yesByTouch;      // the answers where input is by touch, in the same places
    const char* noByTouch;
    const char* yesKeys;         // the small letters that answer yes: the original's j first
    const char* noKeys;          // the small letters that answer no: the original's n first

    // The suit letters the question takes beside the codes' own k r h s, in suit order; and the
    // letters a card face shows for the ace, jack, queen and king.
    const char* suitKeys;
    const char* faceLetters;     // ace, jack, queen, king

    // The exit screen's thank-you panel.
    const char* exitThanks;                   // row 2, left
    std::array<const char*, 3> exitTryAlso;   // rows 2 to 4, right
    const char* exitFreeLine;                 // row 5, left: the lead, then the blinking word
    const char* exitFreeLead;
    const char* exitFreeWord;
    const char* exitSpreadLine;               // row 6, left: the maker's name in it
    std::array<const char*, 3> exitCopyLines; // rows 8 to 10, left
    // The other titles (right panel, rows 6 to 14), the offer (left panel, rows 12 to 16), the
    // maker's address (right panel, rows 17 to 19) and the maker line (left panel, row 19).
    std::array<const char*, 5> otherTitles;
    std::array<const char*, 5> offerLines;
    std::array<const char*, 3> addressLines;
    const char* exitMakerLine;

    // The terminal's request while it is smaller than the game (words, wrapped to its width).
    const char* terminalTooSmall;

    // The final panel's line of the player's statistics, where the host keeps them (row 17, at most
    // 22 characters with four-digit numbers): {1} the games won, {2} the games played.
    const char* tally;

    // With comfort, at the start when a game was interrupted: the question, the player's name
    // between its two parts; the keys of the question of another game answer it.
    const char* resumeBefore;
    const char* resumeAfter;
    const char* resumeYesWord;   // the answers' names, for the page's buttons and a screen reader
    const char* resumeNoWord;
};

struct NarrationTexts;

// A text by the context that names its place in the languages' files ("screen.yourTurn").
struct TextEntry {
    const char* context;
    const char* text;
};

// One declared language: its code, its name in its own words and its tables.
struct LanguageTables {
    const char* code;
    const char* name;
    const Texts* texts;
    const NarrationTexts* narration;
};

// Every entry of one language by its context, --help's words among them. Apart from the tables
// above and read by textAt alone: a program that never looks a text up by its place (the web
// page, which has no --help) links none of them.
struct LanguageEntries {
    const TextEntry* entries;
    size_t count;
};

// The declared languages, in the declaration's order (made from texts/languages.txt), and their
// entries in the same order.
extern const LanguageTables LanguageList[];
extern const LanguageEntries EntryList[];
extern const size_t LanguageCount;

// Every declared language, the original first.
std::vector<Language> allLanguages();

// The language of this program run, one of the run's choices (comfort/enhancements.h): Dutch (the
// original) until the host chooses another. setLanguage changes that choice alone.
void setLanguage(Language language);
Language language();
// The table of the language in effect.
const Texts& texts();
const Texts& textsOf(Language language);

// The language a command line, settings file or web address names by its code ("nl", "en").
std::optional<Language> languageNamed(std::string_view code);
const char* languageCode(Language language);
// The language's name in its own words ("Nederlands").
const char* languageName(Language language);
// A language's text by the context of its entry; nullptr for a context that names none.
const char* textAt(Language language, std::string_view context);

// The letter a card face shows for a code's rank character: the original's "1", "V", "D", "R"
// become the chosen language's own; every other character stays as it is.
char faceLetter(char rankChar);
// The suit letter of the codes (k, r, h, s) that a key names at the suit question: the codes'
// own letters, and in another language also that language's; 0 for any other key.
char suitLetterOfKey(char key);
// Whether a key answers the question of another game with yes, or with no.
bool answersYes(char key);
bool answersNo(char key);
