/*
 * Supplies the default settings and binds each option to the field that a parse writes. The
 * configuration file goes through the same options as the command line, so its values meet the
 * same checks.
 */
#include "app/settings.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

namespace app {
namespace {

/// The game's folder in an XDG base directory.
std::filesystem::path XdgDirectory(const char* variable, const char* fallbackInHome) {
    const char* base = std::getenv(variable);
    // A variable that is unset, empty or relative is passed over, as the XDG rules ask. With
    // XDG_DATA_HOME unset and HOME=/h, the data goes to /h/.local/share/zentrova.
    if (base && base[0] == '/') return std::filesystem::path(base) / "zentrova";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / fallbackInHome / "zentrova";
}

/// Returns what is wrong, as a validator does, and drops a trailing slash.
std::string CheckServerAddress(std::string& address) {
    constexpr std::string_view kScheme = "https://";
    while (address.ends_with('/')) address.pop_back();
    if (address.empty() || (address.starts_with(kScheme) && address.size() > kScheme.size())) return {};
    return "the address must look like https://HOST:PORT";
}

}  // namespace

Settings::Settings()
    : game{.version = ZENTROVA_VERSION, .dataDirectory = XdgDirectory("XDG_DATA_HOME", ".local/share")} {}

void Settings::AddOptions(CLI::App& commandLine) {
    commandLine.set_version_flag("--version", game.version);
    commandLine.set_config("--config", XdgDirectory("XDG_CONFIG_HOME", ".config") / "zentrova.conf",
                           "A file of key=value lines, with the options' names as keys");
    // A misspelt key in the file stops the start with an error instead of being ignored.
    commandLine.allow_config_extras(CLI::config_extras_mode::error);

    commandLine.add_option("--data-dir", game.dataDirectory, "Where progress and preferences are kept")
        ->type_name("DIR")
        ->capture_default_str();
    // It has to be transform, because check would discard the validator's change and keep the
    // trailing slash.
    commandLine.add_option("--server", game.serverAddress, "The account and room server")
        ->type_name("https://HOST:PORT")
        ->transform(CLI::Validator(CheckServerAddress, ""));
    commandLine
        .add_option("--server-cert", serverCertificate, "The certificate by which to trust that server")
        ->type_name("PEM")
        ->check(CLI::ExistingFile);
    commandLine.add_option("--scene", game.developmentScene, "Start in this scene instead of the main menu")
        ->type_name("NAME");
    commandLine.add_option("--support-mail", game.supportMail, "The address of the settings' support button")
        ->type_name("ADDRESS")
        ->capture_default_str();
    commandLine.add_option("--privacy-page", game.privacyPage, "The page of the settings' privacy button")
        ->type_name("URL")
        ->capture_default_str();
}

}  // namespace app
