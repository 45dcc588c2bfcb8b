/*
 * Reports misuse of a checked reference on stderr, naming the target type and the kind of fault,
 * then aborts.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace drill {
namespace {
std::string Readable(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it must be released with free and not delete.
    // If demangling fails, the raw type name is used.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

void StopOnRefFault(const std::type_info& type, RefFault fault) {
    const std::string name = Readable(type);
    switch (fault) {
        case RefFault::Empty:
            std::fprintf(stderr, "A checked reference to %s was used while empty\n", name.c_str());
            break;
        case RefFault::Destroyed:
            std::fprintf(stderr, "A checked reference to %s was used after its object was destroyed\n", name.c_str());
            break;
        case RefFault::NotAnObject:
            std::fprintf(stderr, "A checked reference to %s was given a target that is not an engine object\n",
                         name.c_str());
            break;
    }
    // Flushed explicitly because abort need not write out buffered output.
    std::fflush(stderr);
    std::abort();
}

}  // namespace drill
