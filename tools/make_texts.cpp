// vorlandimestrak-make-texts: turns the languages' files (texts/languages.txt and the PO files it
// names) into the program's tables of words, when the game is built:
//
//   vorlandimestrak-make-texts LANGUAGES --cpp TABLES.cpp [--js PAGE_TEXTS.js] [--fill IN OUT]...
//   vorlandimestrak-make-texts LANGUAGES --check
//
// --fill writes OUT as IN with each @page.KEY@ replaced by the original's text of page.KEY, written
// as HTML text for an OUT ending in .html, else as the inside of a JSON string: the web page's own
// file and its manifest, whose words are the original's until the page puts in those of its
// language.
//
// The first language of the declaration is the original, Dutch: its file is the template, whose
// msgids are its words. Every other language's file gives a translation of each of the template's
// entries, found by context and msgid. The entries' contexts name the tables' fields
// (screen.menuEntries.1: field menuEntries of the screens' table, its first element); their
// extracted comments (#.) say how wide a text may be ("columns: 22", "columns: at most 12", each of
// its lines "columns: at most 56 a line") and where a menu entry's hot letter stands ("hot letter:
// column 3"). The template's comments count; a translation's copies of them are the translators'.
//
// Both forms check every language first: a translation missing, fuzzy or empty, a text wider than
// its field, a blank {N} left out or added, a hot letter that another entry of its menu has. They
// name the file and line and fail; --check only checks.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Entry {
    std::string context;
    std::string id;
    std::string text;                   // msgstr
    std::vector<std::string> comments;  // #. lines
    bool fuzzy = false;
    bool obsolete = false;
    int line = 0;                       // of its msgid
};

struct Language {
    std::string code;
    std::string name;
    std::string path;
    std::vector<Entry> entries;
};

int faults = 0;

void fault(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    ++faults;
}

std::string where(const std::string& path, int line) { return path + ":" + std::to_string(line); }

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return static_cast<bool>(in) || in.eof();
}

// The string of a PO line's quoted part ("..." with its escapes), appended to out; false when the
// line holds no such string.
bool unquote(std::string_view line, std::string& out) {
    const size_t open = line.find('"');
    const size_t close = line.rfind('"');
    if (open == std::string_view::npos || close <= open) return false;
    for (size_t i = open + 1; i < close; ++i) {
        char c = line[i];
        if (c == '\\' && i + 1 < close) {
            switch (line[++i]) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case 'r': c = '\r'; break;
                case '"': c = '"'; break;
                case '\\': c = '\\'; break;
                default: return false;
            }
        } else if (c == '"' || c == '\\') {
            return false;
        }
        out += c;
    }
    for (size_t i = close + 1; i < line.size(); ++i)
        if (line[i] != ' ' && line[i] != '\t' && line[i] != '\r') return false;
    return true;
}

// The entries of a PO file (its header, msgid "", left out). What this reader does not take (a
// plural form, a line it cannot read) is a fault, told with its line.
std::vector<Entry> readPo(const std::string& path) {
    std::vector<Entry> entries;
    std::string text;
    if (!readFile(path, text)) {
        fault(path, "cannot be read");
        return entries;
    }
    Entry current;
    std::string* last = nullptr;  // the string that a line of only "..." continues
    bool hasId = false, hasText = false;
    const auto finish = [&] {
        if (hasId && !(current.id.empty() && current.context.empty())) {
            if (!hasText) fault(where(path, current.line), "msgid without msgstr");
            entries.push_back(current);
        }
        current = Entry{};
        last = nullptr;
        hasId = hasText = false;
    };
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string_view l = line;
        if (l.find_first_not_of(" \t") == std::string_view::npos) {
            finish();
            continue;
        }
        if (l.starts_with("#~")) {
            // An obsolete entry: kept by the translators' tools, never by the program.
            if (hasText) finish();
            current.obsolete = true;
            continue;
        }
        if (l.starts_with("#")) {
            if (hasText) finish();
            if (l.starts_with("#.")) current.comments.emplace_back(l.substr(l.size() > 2 && l[2] == ' ' ? 3 : 2));
            if (l.starts_with("#,") && l.find("fuzzy") != std::string_view::npos) current.fuzzy = true;
            continue;
        }
        bool ok = true;
        if (l.starts_with("msgctxt ")) {
            if (hasText) finish();
            last = &current.context;
            ok = unquote(l.substr(7), current.context);
        } else if (l.starts_with("msgid ")) {
            if (hasText) finish();
            hasId = true;
            current.line = number;
            last = &current.id;
            ok = unquote(l.substr(5), current.id);
        } else if (l.starts_with("msgstr ")) {
            hasText = true;
            last = &current.text;
            ok = hasId && unquote(l.substr(6), current.text);
        } else if (l.starts_with("\"") && last) {
            ok = unquote(l, *last);
        } else {
            ok = false;  // msgid_plural, msgstr[N] or anything else
        }
        if (!ok) fault(where(path, number), "a line this program does not read: " + line);
    }
    finish();
    std::vector<Entry> kept;
    for (const Entry& e : entries)
        if (!e.obsolete) kept.push_back(e);
    return kept;
}

// The declaration: one language a line, "CODE FILE NAME", # for comments; files are named from
// the declaration's folder.
std::vector<Language> readDeclaration(const std::string& path) {
    std::vector<Language> out;
    std::string text;
    if (!readFile(path, text)) {
        fault(path, "cannot be read");
        return out;
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::set<std::string> codes;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Language lang;
        std::string file;
        words >> lang.code >> file;
        std::getline(words >> std::ws, lang.name);
        bool codeOk = lang.code.size() >= 2 && lang.code.size() <= 3;
        for (char c : lang.code) codeOk = codeOk && c >= 'a' && c <= 'z';
        if (!codeOk || file.empty() || lang.name.empty()) {
            fault(where(path, number), "wants CODE FILE NAME, with a code of two or three small letters");
            continue;
        }
        if (!codes.insert(lang.code).second) fault(where(path, number), "the language " + lang.code + " is declared twice");
        lang.path = folder + file;
        out.push_back(lang);
    }
    if (out.empty()) fault(path, "declares no language");
    return out;
}

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t dot; (dot = s.find(by, start)) != std::string::npos; start = dot + 1) out.push_back(s.substr(start, dot - start));
    out.push_back(s.substr(start));
    return out;
}

// The code points of a UTF-8 text (a byte that begins none counts as one): its columns on screen.
std::vector<std::string> codePoints(std::string_view s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0xF0) n = 4;
        else if (b >= 0xE0) n = 3;
        else if (b >= 0xC0) n = 2;
        n = std::min(n, s.size() - i);
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// The blanks {1} to {9} a text holds.
std::multiset<char> blanks(std::string_view s) {
    std::multiset<char> out;
    for (size_t i = 0; i + 2 < s.size(); ++i)
        if (s[i] == '{' && s[i + 1] >= '1' && s[i + 1] <= '9' && s[i + 2] == '}') out.insert(s[i + 1]);
    return out;
}

// What the template's comments declare of an entry: its width and its hot letter's column.
struct Rules {
    size_t exactly = 0;
    size_t atMost = 0;
    size_t lineAtMost = 0;  // each of its lines
    size_t hotColumn = 0;   // 1-based; 0: no hot letter
};

Rules rulesOf(const Entry& e, const std::string& path) {
    Rules r;
    for (const std::string& c : e.comments) {
        unsigned long n = 0;
        char rest = 0;
        int used = 0;
        if (std::sscanf(c.c_str(), "columns: at most %lu a line%n", &n, &used) == 1 && used == static_cast<int>(c.size()))
            r.lineAtMost = n;
        else if (std::sscanf(c.c_str(), "columns: at most %lu%c", &n, &rest) == 1) r.atMost = n;
        else if (std::sscanf(c.c_str(), "columns: %lu%c", &n, &rest) == 1) r.exactly = n;
        else if (std::sscanf(c.c_str(), "hot letter: column %lu", &n) == 1) r.hotColumn = n;
        else if (c.starts_with("columns:") || c.starts_with("hot letter:"))
            fault(where(path, e.line), "a rule this program does not read: " + c);
    }
    return r;
}

// The hot letter of a text: the letter in its column, as a capital.
std::string hotLetter(const std::string& text, size_t column) {
    const std::vector<std::string> points = codePoints(text);
    if (column == 0 || column > points.size()) return "";
    std::string letter = points[column - 1];
    if (letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z') letter[0] = static_cast<char>(letter[0] - 'a' + 'A');
    return letter;
}

std::string contextGroup(const std::string& context) { return context.substr(0, context.rfind('.')); }

// Each language's texts, in the template's order: the original's are the template's msgids.
std::vector<std::vector<std::string>> translations(const std::vector<Language>& langs) {
    const std::vector<Entry>& tmpl = langs[0].entries;
    std::vector<std::vector<std::string>> out;
    for (const Language& lang : langs) {
        std::vector<std::string> texts;
        if (&lang == &langs[0]) {
            for (const Entry& e : tmpl) texts.push_back(e.id);
            out.push_back(texts);
            continue;
        }
        std::map<std::pair<std::string, std::string>, const Entry*> byKey;
        for (const Entry& e : lang.entries) byKey[{e.context, e.id}] = &e;
        for (const Entry& e : tmpl) {
            const auto found = byKey.find({e.context, e.id});
            if (found == byKey.end()) {
                fault(lang.path, "no translation of " + e.context + " (\"" + e.id + "\")");
                texts.push_back(e.id);
                continue;
            }
            const Entry& t = *found->second;
            if (t.fuzzy || t.text.empty())
                fault(where(lang.path, t.line), std::string(t.fuzzy ? "a fuzzy" : "an empty") + " translation of " + e.context);
            texts.push_back(t.text);
        }
        out.push_back(texts);
    }
    return out;
}

// Every language's texts against the template's rules.
void check(const std::vector<Language>& langs, const std::vector<std::vector<std::string>>& texts) {
    const std::vector<Entry>& tmpl = langs[0].entries;
    std::set<std::string> contexts;
    for (const Entry& e : tmpl) {
        if (e.context.empty()) fault(where(langs[0].path, e.line), "an entry without a context");
        if (!contexts.insert(e.context).second) fault(where(langs[0].path, e.line), "the context " + e.context + " twice");
    }
    for (size_t l = 0; l < langs.size(); ++l) {
        // The hot letters of each menu: of the original, and of this language.
        std::map<std::string, std::vector<std::pair<std::string, std::string>>> menus;
        for (size_t i = 0; i < tmpl.size(); ++i) {
            const Entry& e = tmpl[i];
            const std::string& text = texts[l][i];
            std::string quoted;
            for (char c : text) quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
            const std::string at = langs[l].code + " " + e.context + " \"" + quoted + "\"";
            const Rules r = rulesOf(e, langs[0].path);
            const size_t columns = codePoints(text).size();
            if (r.exactly && columns != r.exactly)
                fault(langs[l].path, at + ": " + std::to_string(columns) + " columns, not " + std::to_string(r.exactly));
            if (r.atMost && columns > r.atMost)
                fault(langs[l].path, at + ": " + std::to_string(columns) + " columns, more than " + std::to_string(r.atMost));
            if (r.lineAtMost)
                for (const std::string& row : split(text, '\n'))
                    if (codePoints(row).size() > r.lineAtMost)
                        fault(langs[l].path, at + ": the line \"" + row + "\" is wider than " + std::to_string(r.lineAtMost));
            if (blanks(text) != blanks(e.id)) fault(langs[l].path, at + ": not the blanks {N} of \"" + e.id + "\"");
            if (r.hotColumn) {
                const std::string letter = hotLetter(text, r.hotColumn);
                if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z')
                    fault(langs[l].path, at + ": no letter A to Z in column " + std::to_string(r.hotColumn));
                menus[contextGroup(e.context)].emplace_back(letter, hotLetter(e.id, r.hotColumn));
            }
        }
        // A key takes one entry: its own hot letter and the original's, no other entry's.
        for (const auto& [menu, entries] : menus)
            for (size_t a = 0; a < entries.size(); ++a)
                for (size_t b = 0; b < entries.size(); ++b)
                    if (a != b && (entries[a].first == entries[b].first || entries[a].first == entries[b].second))
                        fault(langs[l].path, langs[l].code + " " + menu + ": entries " + std::to_string(a + 1) + " and " +
                                                 std::to_string(b + 1) + " share the key " + entries[a].first);
    }
}

// A C++ string literal of a text: bytes from 0x80 up as they are (the sources are UTF-8).
std::string cppString(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b == 0x7F) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", b);
            out += octal;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A JavaScript string literal of a text (JSON's escapes, which JavaScript reads alike).
std::string jsString(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A table's initializer, built from the fields its contexts name: a name is a field of a struct
// (written .name = ...), a number the element of an array (1 the first, all of them in order).
struct Node {
    std::string text;   // a leaf's text
    bool leaf = false;
    std::vector<std::string> names;   // of the children, in their order
    std::vector<Node> children;

    Node& child(const std::string& name) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return children[i];
        names.push_back(name);
        children.emplace_back();
        return children.back();
    }
};

bool isNumber(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

void emit(const Node& node, const std::string& indent, std::string& out, const std::string& where) {
    if (node.leaf) {
        out += cppString(node.text);
        return;
    }
    const bool array = isNumber(node.names.front());
    out += array ? "{{\n" : "{\n";
    for (size_t i = 0; i < node.children.size(); ++i) {
        const std::string& name = node.names[i];
        const Node& child = node.children[i];
        if (isNumber(name) != array || (array && name != std::to_string(i + 1)))
            fault(where, "the elements of an array must be numbered 1, 2, ... in order, not mixed with fields: " + name);
        out += indent + "    ";
        if (!array) out += "." + name + " = ";
        emit(child, indent + "    ", out, where);
        out += ",\n";
    }
    out += indent + (array ? "}}" : "}");
}

// The tables of one kind (screen, narration) of every language, as the initializers of an array.
std::string tableOf(const std::string& kind, const std::string& type, const std::string& array,
                    const std::vector<Language>& langs, const std::vector<std::vector<std::string>>& texts) {
    std::string out = "const " + type + " " + array + "[] = {\n";
    for (size_t l = 0; l < langs.size(); ++l) {
        Node root;
        for (size_t i = 0; i < langs[0].entries.size(); ++i) {
            const Entry& e = langs[0].entries[i];
            std::vector<std::string> path = split(e.context, '.');
            if (path.front() != kind) continue;
            Node* node = &root;
            for (size_t p = 1; p < path.size(); ++p) node = &node->child(path[p]);
            const Rules r = rulesOf(e, langs[0].path);
            if (r.hotColumn) {
                // A menu entry: its text and its hot letter.
                node->child("text") = Node{texts[l][i], true, {}, {}};
                node->child("hotLetter") = Node{hotLetter(texts[l][i], r.hotColumn), true, {}, {}};
            } else {
                *node = Node{texts[l][i], true, {}, {}};
            }
        }
        if (root.children.empty()) {
            fault(langs[0].path, "no entry of " + kind);
            return out;
        }
        out += "    // " + langs[l].name + "\n    ";
        emit(root, "    ", out, langs[0].path);
        out += ",\n";
    }
    return out + "};\n";
}

std::string cppTables(const std::vector<Language>& langs, const std::vector<std::vector<std::string>>& texts) {
    std::string out =
        "// The tables of words of every language, made by vorlandimestrak-make-texts from\n"
        "// texts/languages.txt and the PO files it names: change those, not this file.\n"
        "#include \"texts/narration_texts.h\"\n"
        "#include \"texts/panel_texts.h\"\n"
        "#include \"texts/texts.h\"\n\n"
        "namespace {\n\n";
    out += tableOf("screen", "Texts", "ScreenTexts", langs, texts) + "\n";
    out += tableOf("narration", "NarrationTexts", "Narration", langs, texts) + "\n";
    // Every entry by its context, for what looks a text up by its place.
    for (size_t l = 0; l < langs.size(); ++l) {
        out += "const TextEntry Entries" + std::to_string(l) + "[] = {\n";
        for (size_t i = 0; i < langs[0].entries.size(); ++i)
            out += "    {" + cppString(langs[0].entries[i].context) + ", " + cppString(texts[l][i]) + "},\n";
        out += "};\n";
    }
    out += "\n}  // namespace\n\nconst LanguageTables LanguageList[] = {\n";
    for (size_t l = 0; l < langs.size(); ++l) {
        const std::string n = std::to_string(l);
        out += "    {" + cppString(langs[l].code) + ", " + cppString(langs[l].name) + ", &ScreenTexts[" + n +
               "], &Narration[" + n + "]},\n";
    }
    out += "};\n\nconst LanguageEntries EntryList[] = {\n";
    for (size_t l = 0; l < langs.size(); ++l)
        out += "    {Entries" + std::to_string(l) + ", std::size(Entries" + std::to_string(l) + ")},\n";
    out += "};\n\nconst size_t LanguageCount = std::size(LanguageList);\n\n";
    // The options panel's words, apart from the tables above and read by panelTextsOf alone: a
    // program without the panel (the web page) leaves them out.
    out += tableOf("panel", "PanelTexts", "PanelTables", langs, texts);
    return out;
}

std::string jsTexts(const std::vector<Language>& langs, const std::vector<std::vector<std::string>>& texts) {
    std::string out =
        "// The page's own words in every language, and the languages in their own words, made by\n"
        "// vorlandimestrak-make-texts from texts/languages.txt and the PO files it names.\n"
        "\"use strict\";\n\nwindow.vorlanLanguages = [\n";
    for (const Language& lang : langs) out += "  { code: " + jsString(lang.code) + ", name: " + jsString(lang.name) + " },\n";
    out += "];\n\nwindow.vorlanPageTexts = {\n";
    for (size_t l = 0; l < langs.size(); ++l) {
        out += "  " + langs[l].code + ": {\n";
        for (size_t i = 0; i < langs[0].entries.size(); ++i) {
            const std::string& context = langs[0].entries[i].context;
            if (!context.starts_with("page.")) continue;
            out += "    " + context.substr(5) + ": " + jsString(texts[l][i]) + ",\n";
        }
        out += "  },\n";
    }
    return out + "};\n";
}

// IN with every @page.KEY@ replaced by the original's text of that entry, escaped for OUT's kind.
std::string filled(const std::string& in, const std::string& out, const std::vector<Language>& langs) {
    std::string text;
    if (!readFile(in, text)) {
        fault(in, "cannot be read");
        return "";
    }
    const bool html = out.ends_with(".html");
    std::string result;
    for (size_t i = 0; i < text.size();) {
        const size_t at = text.find("@page.", i);
        if (at == std::string::npos) {
            result += text.substr(i);
            break;
        }
        result += text.substr(i, at - i);
        const size_t end = text.find('@', at + 1);
        const std::string context = end == std::string::npos ? "" : text.substr(at + 1, end - at - 1);
        const Entry* entry = nullptr;
        for (const Entry& e : langs[0].entries)
            if (e.context == context) entry = &e;
        if (!entry) {
            fault(in, "no entry " + (context.empty() ? text.substr(at, 20) : context) + " in the template");
            return "";
        }
        const std::string js = jsString(entry->id);
        if (!html) {
            result += js.substr(1, js.size() - 2);
        } else {
            for (char c : entry->id) {
                if (c == '&') result += "&amp;";
                else if (c == '<') result += "&lt;";
                else if (c == '>') result += "&gt;";
                else if (c == '"') result += "&quot;";
                else result += c;
            }
        }
        i = end + 1;
    }
    return result;
}

// Writes the file only when its text changed, so that what is built from it is not built again.
bool writeIfChanged(const std::string& path, const std::string& text) {
    std::string old;
    if (readFile(path, old) && old == text) return true;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string declaration, cppPath, jsPath;
    std::vector<std::pair<std::string, std::string>> fills;
    bool checkOnly = false, understood = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--cpp" && i + 1 < argc) cppPath = argv[++i];
        else if (arg == "--js" && i + 1 < argc) jsPath = argv[++i];
        else if (arg == "--fill" && i + 2 < argc) {
            fills.emplace_back(argv[i + 1], argv[i + 2]);
            i += 2;
        }
        else if (arg == "--check") checkOnly = true;
        else if (declaration.empty() && !arg.starts_with("--")) declaration = arg;
        else understood = false;
    }
    if (!understood || declaration.empty() || checkOnly == !cppPath.empty() ||
        (checkOnly && (!jsPath.empty() || !fills.empty()))) {
        std::fprintf(stderr, "usage: vorlandimestrak-make-texts LANGUAGES (--cpp TABLES.cpp [--js PAGE.js] "
                             "[--fill IN OUT]... | --check)\n");
        return 2;
    }
    std::vector<Language> langs = readDeclaration(declaration);
    for (Language& lang : langs) lang.entries = readPo(lang.path);
    if (faults) return 1;
    const std::vector<std::vector<std::string>> texts = translations(langs);
    check(langs, texts);
    if (faults) {
        std::fprintf(stderr, "vorlandimestrak-make-texts: %d faults in the languages' files\n", faults);
        return 1;
    }
    if (checkOnly) return 0;
    const std::string cpp = cppTables(langs, texts);
    const std::string js = jsPath.empty() ? "" : jsTexts(langs, texts);
    std::vector<std::string> filledTexts;
    for (const auto& [in, out] : fills) filledTexts.push_back(filled(in, out, langs));
    if (faults) return 1;
    if (!writeIfChanged(cppPath, cpp)) return 1;
    if (!jsPath.empty() && !writeIfChanged(jsPath, js)) return 1;
    for (size_t i = 0; i < fills.size(); ++i)
        if (!writeIfChanged(fills[i].second, filledTexts[i])) return 1;
    return 0;
}
