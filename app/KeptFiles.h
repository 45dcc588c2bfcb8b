#pragma once
// The files the game keeps in its data folder, which no output the player asks for may overwrite.

#include <string_view>

namespace drill::app {

/// True for the names of the files the game keeps in its data folder: saved records of any passphrase (digest
/// names of 16 to 48 digits), their kept copies, the preferences, the install identifier and the analytics log.
[[nodiscard]] bool IsKeptFileName(std::string_view name);

}  // namespace drill::app
