/*
 * Keeps two tables: a map from type key to object for lookups, and a list of the keyed objects in
 * registration order for enumeration. Add and Unregister update both and move version_, which
 * makes the answers kept by Find in the header be looked up again.
 */
#include "frame/Services.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

namespace drill {
namespace {

struct Tables {
    std::unordered_map<std::type_index, Object*> serviceLinkers;  // one object per key
    std::vector<Object*> services;                                // every keyed object once, in order
};

Tables& tables() {
    static Tables t;
    return t;
}

std::string ReadableName(std::type_index key) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(key.name(), nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(key.name());
}

}  // namespace

void Services::Register(Object* service) {
    if (service == nullptr) return;
    // Dereferencing gives the object's run-time class instead of Object. On a null pointer this
    // typeid would throw std::bad_typeid, so the check comes first.
    Add(typeid(*service), service);
}

void Services::Add(std::type_index key, Object* service) {
    if (service == nullptr) return;
    Tables& t = tables();
    // A taken key returns before version_ moves, as nothing changed and kept answers still hold.
    if (!t.serviceLinkers.try_emplace(key, service).second) return;
    ++version_;
    // An object keyed by both its class and an interface is listed once, so GetAllServices does
    // not report it twice.
    if (std::find(t.services.begin(), t.services.end(), service) == t.services.end()) t.services.push_back(service);
}

bool Services::ContainsService(std::type_index key) { return tables().serviceLinkers.contains(key); }

Object* Services::Lookup(std::type_index key) {
    const auto& linkers = tables().serviceLinkers;
    const auto it = linkers.find(key);
    return it != linkers.end() ? it->second : nullptr;
}

const std::vector<Object*>& Services::Listed() { return tables().services; }

void Services::Unregister(Object* service) {
    if (service == nullptr) return;
    Tables& t = tables();
    const auto removed =
        std::erase_if(t.serviceLinkers, [service](const auto& entry) { return entry.second == service; });
    if (removed == 0) return;
    ++version_;
    std::erase(t.services, service);
}

void Services::MissingService(std::type_index key) {
    std::fprintf(stderr, "Missing service %s: the scene must provide it before it is looked up\n",
                 ReadableName(key).c_str());
    std::abort();
}

}  // namespace drill
