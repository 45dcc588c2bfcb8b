// The drill command line: accepted flags and usage errors.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "CommandLine.h"
#include "support/TempDataFolder.h"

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
        // Numbers CLI11 alone would take: a negative or too large count, a seed past 32 bits, no finite time.
        {"--frames", "-1"}, {"--frames", "18446744073709551616"}, {"--frames", "1.5"}, {"--frames", ""},
        {"--seed", "4294967296"}, {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "1e400"},
        {"--seconds", "-0.5"},
        // A headless run draws nothing: a screenshot of it is refused, not silently skipped.
        {"--headless", "--screenshot", "/tmp/x.png"}, {"--screenshot", "/tmp/x.png", "--headless"},
    };
    for (const auto& args : bad) {
        const ParseResult r = Parse(args);
        ASSERT_TRUE(r.exitCode) << args.front();
        EXPECT_EQ(*r.exitCode, 2) << args.front();
        EXPECT_NE(r.message.find("Usage"), std::string::npos) << args.front();
    }
}

TEST(CommandLine, TakesTheLargestCountsThatFit) {
    const ParseResult r = Parse({"--frames", "18446744073709551615", "--seed", "4294967295"});
    ASSERT_FALSE(r.exitCode) << r.message;
    EXPECT_EQ(r.options.frames, 18446744073709551615u);
    EXPECT_EQ(r.options.seed, 4294967295u);
}

// A script must be a readable regular file of at most 1 MiB (/proc/self/mem is a regular file whose first read
// fails); anything else is a usage error at once, without
// reading a device to its end or waiting for a writer on a FIFO.
TEST(CommandLine, RefusesScriptsThatAreNotSmallRegularFiles) {
    test::TempDataFolder folder;
    const std::filesystem::path ok = folder.path() / "ok.txt";
    std::ofstream(ok) << "1.0 quit\n";
    const std::filesystem::path fifo = folder.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path large = folder.path() / "large.txt";
    std::ofstream(large) << std::string(kMaxScriptFileBytes + 1, '#');
    EXPECT_FALSE(Parse({"--script", ok.string()}).exitCode);

    for (const std::string& bad : {fifo.string(), std::string("/dev/zero"), std::string("/proc/self/mem"), large.string(),
                                   folder.path().string(),
                                   (folder.path() / "missing.txt").string()}) {
        const ParseResult r = Parse({"--script", bad});
        ASSERT_TRUE(r.exitCode) << bad;
        EXPECT_EQ(*r.exitCode, 2) << bad;
        EXPECT_NE(r.message.find("Usage"), std::string::npos) << bad;
    }
    std::string error;
    EXPECT_EQ(ReadScriptFile(ok.string(), error), "1.0 quit\n");
}

TEST(CommandLine, RefusesAScriptItCannotRead) {
    test::TempDataFolder folder;
    const std::filesystem::path locked = folder.path() / "locked.txt";
    std::ofstream(locked) << "1.0 quit\n";
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const auto parseExit = [&locked]() -> int {
        const ParseResult r = Parse({"--script", locked.string()});
        return r.exitCode ? *r.exitCode : -1;
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(parseExit(), 2);
        return;
    }
    // Root reads any file: the parse runs in a child that first becomes an unprivileged user (nobody).
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        if (std::ifstream(locked).good()) ::_exit(101);
        ::_exit(parseExit() & 0xff);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 100) << "the child could not become an unprivileged user";
    ASSERT_NE(WEXITSTATUS(status), 101) << "the unprivileged child still reads the file";
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(CommandLine, HelpExitsWithZero) {
    const ParseResult r = Parse({"--help"});
    ASSERT_TRUE(r.exitCode);
    EXPECT_EQ(*r.exitCode, 0);
    EXPECT_NE(r.message.find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace drill::app
