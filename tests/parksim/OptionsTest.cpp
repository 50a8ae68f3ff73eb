/*
 * Pins down how ParseOptions turns a list of argument strings into either a set of options or an
 * error text. Each test looks at the optional `options` first: when it holds a value the single
 * settings are compared, and when it is empty `error` has to name the problem. No test depends on
 * another, because each call gets a complete argument list of its own.
 */
#include "sim/parksim/Options.h"

#include <gtest/gtest.h>

namespace vextor::parksim {
namespace {

TEST(ParksimOptions, DefaultsWithoutArguments) {
    const ParsedOptions parsed = ParseOptions({});
    // This has to be an ASSERT: the next line dereferences the optional, which is undefined
    // behaviour when it is empty.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const Options& o = *parsed.options;
    EXPECT_EQ(o.image.edition, sim::Edition::UK);
    EXPECT_EQ(o.image.seed, 1u);
    EXPECT_EQ(o.image.size, sim::ParkSize::Small);
    EXPECT_TRUE(o.image.omittedSignatures.empty());
    EXPECT_FALSE(o.paused);
    EXPECT_EQ(o.title, "RollerCoaster Tycoon");
    EXPECT_FALSE(o.parkFile);
    EXPECT_FALSE(o.help);
    EXPECT_FALSE(o.version);
}

TEST(ParksimOptions, HelpAndVersionInLongAndShortForm) {
    struct Case {
        const char* arg;
        bool help, version;
    };
    const Case cases[] = {{"--help", true, false},
                          {"-h", true, false},
                          {"--version", false, true},
                          {"-v", false, true}};
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseOptions({c.arg});
        ASSERT_TRUE(parsed.options) << c.arg << ": " << parsed.error;
        EXPECT_EQ(parsed.options->help, c.help) << c.arg;
        EXPECT_EQ(parsed.options->version, c.version) << c.arg;
    }
    EXPECT_EQ(ParseOptions({"--version=2"}).error, "--version takes no value");
    EXPECT_EQ(VersionText("parksim"), "parksim 2.2, the simulated game of Vextor Trainer v2.2\n");
}

TEST(ParksimOptions, TakesValuesSeparateOrAfterEqualsAndCollectsOmittedSignatures) {
    // Repeated options differ by kind: --seed is overwritten, so 4294967295 gives way to the final
    // 0, while --omit-signature adds to a set, so 0, 16 and 0 leave {0, 16}. An equals sign inside
    // a separate value, as in the title, does not split it.
    const ParsedOptions parsed =
        ParseOptions({"--edition", "nl", "--seed=4294967295", "--size", "large", "--paused",
                      "--omit-signature", "0", "--omit-signature=16", "--omit-signature", "0",
                      "--title", "Park one = two", "--park", "/tmp/a park.sv4", "--seed", "0"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const Options& o = *parsed.options;
    EXPECT_EQ(o.image.edition, sim::Edition::Dutch);
    EXPECT_EQ(o.image.seed, 0u) << "the last --seed wins";
    EXPECT_EQ(o.image.size, sim::ParkSize::Large);
    EXPECT_EQ(o.image.omittedSignatures, (std::set<int>{0, 16}));
    EXPECT_TRUE(o.paused);
    EXPECT_EQ(o.title, "Park one = two");
    EXPECT_EQ(o.parkFile, "/tmp/a park.sv4");

    // The list above overwrites its large seed, so the top of the 32-bit range, 2^32 - 1, is
    // checked here where it survives.
    const ParsedOptions largest = ParseOptions({"--seed", "4294967295", "--edition=de"});
    ASSERT_TRUE(largest.options) << largest.error;
    EXPECT_EQ(largest.options->image.seed, 4294967295u);
    EXPECT_EQ(largest.options->image.edition, sim::Edition::German);
}

TEST(ParksimOptions, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Each row needs at least one argument, since the failure messages print args[0].
    const Case cases[] = {
        {{"--edition"}, "--edition needs a value"},
        {{"--edition", "UK"}, "unknown edition"},
        {{"--seed", ""}, "--seed needs a whole number"},
        {{"--seed", "+5"}, "--seed needs a whole number"},
        {{"--seed", "0x10"}, "--seed needs a whole number"},
        {{"--omit-signature", "1.5"}, "from 0 to 16"},
        {{"--park="}, "--park needs a file name"},
        {{"--help=1"}, "--help takes no value"},
        {{"-x"}, "unknown option '-x'"},
        {{"--paused", "extra"}, "unexpected argument 'extra'"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args);
        EXPECT_FALSE(parsed.options) << c.args[0];
        // Only a part of the message is compared, so the text around it may change without
        // breaking the row.
        EXPECT_NE(parsed.error.find(c.says), std::string::npos)
            << c.args[0] << ": " << parsed.error;
    }
}

}  // namespace
}  // namespace vextor::parksim
