/*
 * Turns the command line into an Options value or a single error message, and builds the help and
 * version texts. ParseOptions walks the arguments once, splits "--name=value", and lets each
 * option pull its value from there or from the next argument. The first mistake ends the walk
 * through Fail, so a caller gets either complete options or none. Nothing is printed or loaded
 * here.
 */
#include "sim/parksim/Options.h"

#include <charconv>
#include <limits>

namespace vextor::parksim {

namespace {

struct NamedEdition {
    const char* name;
    sim::Edition edition;
};
// Names are matched exactly, so "UK" is refused. A new entry also has to be added by hand to the
// error text in ParseOptions and to Usage.
constexpr NamedEdition kEditions[] = {
    {"uk", sim::Edition::UK},
    {"us", sim::Edition::US},
    {"de", sim::Edition::German},
    {"nl", sim::Edition::Dutch},
};

// A whole decimal number within [low, high].
std::optional<long long> ParseNumber(const std::string& text, long long low, long long high) {
    long long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    // The end check refuses trailing characters such as "12x". A leading plus sign or space is
    // refused as well, because from_chars doesn't accept them.
    if (text.empty() || error != std::errc() || end != last || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Leaves options empty, which is what tells a caller that parsing failed.
ParsedOptions Fail(std::string error) {
    ParsedOptions parsed;
    parsed.error = std::move(error);
    return parsed;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Only names that begin with two dashes are split, and at the first equals sign:
        // "--title=a=b" gives the title "a=b", while "-h=x" stays whole and ends up as an unknown
        // option.
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != name.npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        auto flag = [&]() {
            return !inlineValue;  // a flag takes no value
        };
        // Moves the loop's own index when it takes the next argument, so it may be called only
        // once per option. The next argument is taken whatever it looks like: "--title --paused"
        // sets the title to "--paused". An empty inline value, as in "--title=", counts as a value
        // and doesn't reach for the next argument.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) {
                return inlineValue;
            }
            if (i + 1 < arguments.size()) {
                return arguments[++i];
            }
            return std::nullopt;
        };

        if (name == "--help" || name == "-h") {
            if (!flag()) {
                return Fail(name + " takes no value");
            }
            // Parsing goes on after this, so a later mistake still turns the whole command line
            // into an error.
            options.help = true;
        } else if (name == "--version" || name == "-v") {
            if (!flag()) {
                return Fail(name + " takes no value");
            }
            options.version = true;
        } else if (name == "--paused") {
            if (!flag()) {
                return Fail(name + " takes no value");
            }
            options.paused = true;
        } else if (name == "--edition" || name == "--seed" || name == "--size" ||
                   name == "--omit-signature" || name == "--title" || name == "--park") {
            const auto text = value();
            if (!text) {
                return Fail(name + " needs a value");
            }
            if (name == "--edition") {
                bool found = false;
                for (const NamedEdition& e : kEditions) {
                    if (*text == e.name) {
                        options.image.edition = e.edition;
                        found = true;
                    }
                }
                if (!found) {
                    return Fail("unknown edition '" + *text + "' (use uk, us, de or nl)");
                }
            } else if (name == "--seed") {
                // The upper limit is why ParseNumber works in long long: 4294967295 doesn't fit a
                // 32-bit signed number, and the cast below loses nothing.
                const auto seed = ParseNumber(*text, 0, std::numeric_limits<std::uint32_t>::max());
                if (!seed) {
                    return Fail("--seed needs a whole number from 0 to 4294967295, not '" + *text +
                                "'");
                }
                options.image.seed = static_cast<std::uint32_t>(*seed);
            } else if (name == "--size") {
                if (*text == "small") {
                    options.image.size = sim::ParkSize::Small;
                } else if (*text == "large") {
                    options.image.size = sim::ParkSize::Large;
                } else {
                    return Fail("unknown size '" + *text + "' (use small or large)");
                }
            } else if (name == "--omit-signature") {
                const auto entry = ParseNumber(*text, kFirstSignature, kLastSignature);
                if (!entry) {
                    return Fail("--omit-signature needs an entry number from " +
                                std::to_string(kFirstSignature) + " to " +
                                std::to_string(kLastSignature) + ", not '" + *text + "'");
                }
                // Repeats add up here, whereas for the other options with a value the last one
                // given wins.
                options.image.omittedSignatures.insert(static_cast<int>(*entry));
            } else if (name == "--title") {
                if (text->empty()) {
                    return Fail("--title needs a non-empty title");
                }
                options.title = *text;
            } else {
                if (text->empty()) {
                    return Fail("--park needs a file name");
                }
                options.parkFile = *text;
            }
        } else if (name.rfind("-", 0) == 0) {
            // Quotes the argument as typed, with any "=value" part that was cut from name. The
            // index still points at it because value() hasn't run on this path.
            return Fail("unknown option '" + arguments[i] + "'");
        } else {
            return Fail("unexpected argument '" + arguments[i] + "'");
        }
    }
    ParsedOptions parsed;
    parsed.options = std::move(options);
    return parsed;
}

// The title comes from kDefaultTitle, but the other defaults, the edition names and the range 0 to
// 16 are plain text and must be changed together with the code.
std::string Usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "A simulated RollerCoaster Tycoon park whose memory sits at the game's own addresses.\n"
           "\n"
           "  --edition uk|us|de|nl   game edition whose layout to build (default uk)\n"
           "  --seed N                park generator seed, 0 to 4294967295 (default 1); a\n"
           "                          multiple of 97 adds a slot of unknown ride type 97\n"
           "  --size small|large      park size (default small)\n"
           "  --paused                do not move the park on; the view still follows memory\n"
           "  --omit-signature N      leave out the signature of address entry N (0 to 16);\n"
           "                          may be given more than once\n"
           "  --title T               window title (default \"" +
           std::string(kDefaultTitle) +
           "\")\n"
           "  --park FILE             load a saved park (.SV4) or scenario (.SC4)\n"
           "  --help, -h              show this help\n"
           "  --version, -v           show the version\n"
           "\n"
           "Exit codes: 0 closed normally, 1 the game's addresses are taken, 2 bad options or "
           "park file.\n";
}

std::string VersionText(const std::string& program) {
    // VEXTOR_VERSION has to be a string literal, since it is joined to its neighbours at compile
    // time.
    return program + " " VEXTOR_VERSION ", the simulated game of Vextor Trainer v" VEXTOR_VERSION
                     "\n";
}

}  // namespace vextor::parksim
