#pragma once
// The files the game keeps in its data folder, which no output the player asks for may overwrite.

#include <optional>
#include <string>
#include <string_view>

namespace drill::app {

/// True for the names of the files the game keeps in its data folder: saved records of any passphrase (digest
/// names of 16 to 48 digits), their kept copies, the preferences, the install identifier and the analytics log
/// (and its previous file).
[[nodiscard]] bool IsKeptFileName(std::string_view name);

/// Why the run must not start, when a saved record of the passphrase in force or the preferences exists but
/// cannot be opened (a file the user may not read): the game would start from the default record and its
/// saves would replace the real one. Nothing when every such file is readable or missing. Call it once the
/// data folder and passphrase are settled.
[[nodiscard]] std::optional<std::string> UnreadableKeptFile();

}  // namespace drill::app
