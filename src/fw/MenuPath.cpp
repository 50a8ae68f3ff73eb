/*
 * Resolves typed text to menu commands. The menu tree is first flattened into entries, each
 * holding the raw captions from the bar down and an identifier. The search compares folded copies
 * of those captions and goes in stages: a number, whole paths, path tails and, last, suggestions.
 * A later stage runs only when the earlier ones found nothing, so a result never carries both
 * matches and candidates. Entries come back with their raw captions, which need the plain form
 * before a user sees them.
 */
#include "fw/MenuPath.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vextor::fw {

namespace {

constexpr std::string_view kEllipsis = "...";
// How many near entries a path that matched nothing lists.
constexpr std::size_t kMaxCandidates = 12;

// The cast is needed because tolower is undefined for the negative values a signed char gives
// bytes above 127.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool IsSeparator(char c) {
    return c == '>' || c == '/';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Letter case and every '&' left out ("R&&D" in a resource and "R&D" typed compare equal).
std::string FoldedQuery(std::string_view path) {
    std::string folded;
    for (char c : path) {
        if (c != '&') {
            folded += Lower(c);
        }
    }
    return folded;
}

// The form captions are compared in: folded, without surrounding spaces and a trailing "...".
std::string Folded(std::string_view text) {
    std::string plain = FoldedQuery(text);
    std::string_view view = Trim(plain);
    if (view.size() >= kEllipsis.size() &&
        view.substr(view.size() - kEllipsis.size()) == kEllipsis) {
        view.remove_suffix(kEllipsis.size());
    }
    // Trimmed again because the dots may follow a space: "Set Weather ..." becomes "set weather "
    // and then "set weather".
    return std::string(Trim(view));
}

// Walks one item depth first. `captions` is a single stack shared by the whole walk: an item
// pushes its caption and pops it on the way out, and a separator leaves before the push, so the
// stack ends as it began. Each command stores a copy of it.
void Collect(const MenuItem& item, std::vector<std::string>& captions,
             std::vector<MenuCommandEntry>& out) {
    if (item.kind == MenuItem::Kind::Separator) {
        return;
    }
    captions.push_back(item.caption);
    if (item.kind == MenuItem::Kind::Command) {
        out.push_back({captions, item.id});
    } else {
        for (const MenuItem& child : item.children) {
            Collect(child, captions, out);
        }
    }
    captions.pop_back();
}

// True when `query` (folded) spells captions[level..] with separators between them. Captions may
// themselves hold '/' ("Open/Close Park"), so each level is matched as a whole prefix.
bool Spells(std::string_view query, const std::vector<std::string>& folded, std::size_t level) {
    query = Trim(query);
    const std::string& caption = folded[level];
    if (query.substr(0, caption.size()) != caption) {
        return false;
    }
    query.remove_prefix(caption.size());
    query = Trim(query);
    // The folded captions have already lost their trailing dots, so dots typed after any level are
    // skipped here.
    if (query.substr(0, kEllipsis.size()) == kEllipsis) {
        query.remove_prefix(kEllipsis.size());
        query = Trim(query);
    }
    // At the last level nothing may be left over, so "sunny day" does not name "sunny".
    if (level + 1 == folded.size()) {
        return query.empty();
    }
    if (query.empty() || !IsSeparator(query.front())) {
        return false;
    }
    // With the levels "park", "set weather" and "sunny", the query "set weather > sunny" fails
    // from level 0 but passes from level 1: the caption goes, then the '>', and "sunny" leaves
    // nothing.
    return Spells(query.substr(1), folded, level + 1);
}

}  // namespace

std::vector<MenuCommandEntry> MenuCommands(const MenuResource& menu) {
    std::vector<MenuCommandEntry> out;
    std::vector<std::string> captions;
    for (const MenuItem& item : menu.bar) {
        Collect(item, captions, out);
    }
    return out;
}

std::string PlainCaption(std::string_view caption) {
    std::string plain;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            // "R&&D" gives "R&D" and "&File" gives "File"; stepping over the second '&' keeps it
            // from being read as a mnemonic mark of its own.
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                plain += '&';
                ++i;
            }
            continue;
        }
        plain += caption[i];
    }
    return std::string(Trim(plain));
}

std::string DisplayPath(const MenuCommandEntry& entry) {
    std::string path;
    for (const std::string& caption : entry.captions) {
        if (!path.empty()) {
            path += " > ";
        }
        path += PlainCaption(caption);
    }
    return path;
}

MenuPathMatch FindMenuCommand(const MenuResource& menu, std::string_view path) {
    const std::vector<MenuCommandEntry> entries = MenuCommands(menu);
    MenuPathMatch result;
    const std::string_view trimmed = Trim(path);

    int id = 0;
    // Only text that is a number to its last character counts as an identifier, so "3 lanes" goes
    // on as a caption. A number that no command has returns from here with both lists empty.
    auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), id);
    if (!trimmed.empty() && ec == std::errc() && end == trimmed.data() + trimmed.size()) {
        for (const MenuCommandEntry& e : entries) {
            if (e.id == id) {
                result.matches.push_back(e);
            }
        }
        return result;
    }

    const std::string query = FoldedQuery(trimmed);
    if (query.empty()) {
        return result;
    }
    std::vector<std::vector<std::string>> folded;
    for (const MenuCommandEntry& e : entries) {
        std::vector<std::string> levels;
        for (const std::string& c : e.captions) {
            levels.push_back(Folded(c));
        }
        folded.push_back(std::move(levels));
    }
    // Whole paths first; only when none matches, the last levels of a path.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (Spells(query, folded[i], 0)) {
            result.matches.push_back(entries[i]);
        }
    }
    if (result.matches.empty()) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Level 0 was tried above. The break keeps an entry from being listed twice when more
            // than one of its tails fits.
            for (std::size_t level = 1; level < folded[i].size(); ++level) {
                if (Spells(query, folded[i], level)) {
                    result.matches.push_back(entries[i]);
                    break;
                }
            }
        }
    }
    if (!result.matches.empty()) {
        return result;
    }
    // Near entries: those whose path holds the last level that was asked for.
    std::string_view last = query;
    // After a trailing separator there is no last level, so the whole query stays: "park >" is
    // then found in "park > set weather > sunny > ".
    const std::size_t cut = last.find_last_of(">/");
    if (cut != std::string_view::npos && Trim(last.substr(cut + 1)).size() > 0) {
        last = last.substr(cut + 1);
    }
    std::string wanted(Trim(last));
    if (wanted.size() >= kEllipsis.size() &&
        wanted.compare(wanted.size() - kEllipsis.size(), kEllipsis.size(), kEllipsis) == 0) {
        wanted.resize(wanted.size() - kEllipsis.size());
    }
    for (std::size_t i = 0; i < entries.size() && result.candidates.size() < kMaxCandidates; ++i) {
        std::string joined;
        for (const std::string& level : folded[i]) {
            joined += level + " > ";
        }
        if (!wanted.empty() && joined.find(wanted) != std::string::npos) {
            result.candidates.push_back(entries[i]);
        }
    }
    if (!result.candidates.empty() || cut == std::string_view::npos) {
        return result;
    }
    // Else the commands under the submenu the path got as far as.
    auto squeeze = [](std::string_view text) {
        std::string out;
        for (char c : text) {
            if (!IsSpace(c)) {
                out += c == '/' ? '>' : c;
            }
        }
        return out;
    };
    // The separator is kept so that "park>" does not match a submenu "parking". For "park / set
    // weather > foggy" the parent is "park>setweather>", which is how "park>setweather>sunny>"
    // begins.
    const std::string parent = squeeze(query.substr(0, cut + 1));
    for (std::size_t i = 0; i < entries.size() && result.candidates.size() < kMaxCandidates; ++i) {
        std::string joined;
        for (const std::string& level : folded[i]) {
            joined += level + ">";
        }
        if (squeeze(joined).rfind(parent, 0) == 0) {
            result.candidates.push_back(entries[i]);
        }
    }
    return result;
}

}  // namespace vextor::fw
