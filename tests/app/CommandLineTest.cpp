// The drill command line: accepted flags and usage errors.
#include <gtest/gtest.h>

#include "CommandLine.h"

namespace drill::app {
namespace {

ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "drill");
    return ParseCommandLine(args);
}

TEST(CommandLine, AcceptsTheGameFlags) {
    const ParseResult r = Parse({"--headless", "--seed", "42", "--frames", "120", "--data-dir", "/tmp/x"});
    ASSERT_FALSE(r.exitCode) << r.message;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.frames, 120u);
    EXPECT_FALSE(r.options.seconds);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(Parse({"--seconds", "2.5"}).options.seconds, 2.5);
    EXPECT_FALSE(Parse({}).exitCode);
}

TEST(CommandLine, UsageErrorsExitWithTwoAndShowTheUsage) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "abc"}, {"--bogus"},       {"--seed", "-3"},       {"--seconds", "-1"},
        {"--frames", "5", "--seconds", "1"},    {"--frames"},           {"stray"},
        {"--passphrase-file", "/no/such/file"},
    };
    for (const auto& args : bad) {
        const ParseResult r = Parse(args);
        ASSERT_TRUE(r.exitCode) << args.front();
        EXPECT_EQ(*r.exitCode, 2) << args.front();
        EXPECT_NE(r.message.find("Usage"), std::string::npos) << args.front();
    }
}

TEST(CommandLine, HelpExitsWithZero) {
    const ParseResult r = Parse({"--help"});
    ASSERT_TRUE(r.exitCode);
    EXPECT_EQ(*r.exitCode, 0);
    EXPECT_NE(r.message.find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace drill::app
