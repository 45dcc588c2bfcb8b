// The command-line parser: the input is the arguments, one a line. Any arguments give options, help or a usage
// error with exit code 2.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"drill"};
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += c;
        }
    }
    if (!arg.empty()) args.push_back(arg);
    const drill::app::ParseResult result = drill::app::ParseCommandLine(args);
    if (result.exitCode && *result.exitCode != 0 && *result.exitCode != 2) __builtin_trap();
    return 0;
}
