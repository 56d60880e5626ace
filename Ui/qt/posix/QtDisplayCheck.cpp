/*
 * Tries to reach a display server and returns nullopt when one answers, or a text with the reasons
 * when none does. The candidates come from the entries of QT_QPA_PLATFORM or, when that is empty,
 * from DISPLAY and then WAYLAND_DISPLAY; the first one without a problem ends the search. Each
 * test opens its own connection and closes it again, so no state outlives the call.
 */
#include "Ui/qt/QtDisplayCheck.h"

#include <QLibraryInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

// An unset variable and an empty one both give "", so callers test only for empty.
std::string Environment(const char* aName) {
    const char* value = std::getenv(aName);
    return value != nullptr ? value : "";
}

std::string XcbErrorText(int anError) {
    switch (anError) {
        case XCB_CONN_ERROR: return "no X server answers there, or it refused the connection";
        case XCB_CONN_CLOSED_EXT_NOTSUPPORTED: return "an extension it needs is missing";
        case XCB_CONN_CLOSED_MEM_INSUFFICIENT: return "out of memory";
        case XCB_CONN_CLOSED_PARSE_ERR: return "the display name is malformed";
        case XCB_CONN_CLOSED_INVALID_SCREEN: return "the server has no such screen";
        default: return "connection error " + std::to_string(anError);
    }
}

std::optional<std::string> XProblem() {
    const std::string display = Environment("DISPLAY");
    if (display.empty()) return "DISPLAY is not set";
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    // xcb_connect returns a connection object even on failure, so the error is asked of it, and it
    // must be disconnected either way.
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == 0) return std::nullopt;
    return "cannot connect to X display " + display + ": " + XcbErrorText(error);
}

bool HasWaylandPlugin() {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) / "platforms";
    // With the error code passed, a folder that cannot be opened yields an empty range instead of
    // an exception, and the answer is false.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().starts_with("libqwayland")) return true;
    return false;
}

std::optional<std::string> WaylandProblem() {
    if (!HasWaylandPlugin()) return "this Qt has no Wayland platform plugin";
    std::string name = Environment("WAYLAND_DISPLAY");
    // Reached only when QT_QPA_PLATFORM names Wayland, since DisplayProblem otherwise requires
    // WAYLAND_DISPLAY to be set.
    if (name.empty()) name = "wayland-0";
    std::string path = name;
    if (!name.starts_with('/')) {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) return "XDG_RUNTIME_DIR is not set, so Wayland display " + name + " cannot be found";
        path = runtime + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero must fit too: with a sun_path of 108 bytes, a path of 107 characters is
    // the longest accepted.
    if (path.size() >= sizeof(address.sun_path)) return "the Wayland socket path " + path + " is too long";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketFd < 0) return std::string("cannot make a socket: ") + std::strerror(errno);
    const int result = ::connect(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(socketFd);
    if (result == 0) return std::nullopt;
    return "cannot connect to Wayland display " + path + ": " + std::strerror(error);
}

std::optional<std::string> PlatformProblem(const std::string& aPlatform) {
    // Drops the options after a colon; without one, find gives npos and substr keeps the whole
    // entry.
    const std::string name = aPlatform.substr(0, aPlatform.find(':'));
    if (name == "xcb") return XProblem();
    if (name.starts_with("wayland")) return WaylandProblem();
    // Other platforms are not tested and count as usable.
    return std::nullopt;
}

std::string Joined(const std::vector<std::string>& aReasons) {
    std::string text;
    for (const std::string& reason : aReasons) text += (text.empty() ? "" : "; ") + reason;
    return text;
}

}  // namespace

std::optional<std::string> DisplayProblem() {
    const std::string platforms = Environment("QT_QPA_PLATFORM");
    std::vector<std::string> reasons;
    if (platforms.empty()) {
        const bool x = !Environment("DISPLAY").empty();
        const bool wayland = !Environment("WAYLAND_DISPLAY").empty();
        if (!x && !wayland) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
        if (x) {
            const auto problem = XProblem();
            if (!problem) return std::nullopt;
            reasons.push_back(*problem);
        }
        if (wayland) {
            const auto problem = WaylandProblem();
            if (!problem) return std::nullopt;
            reasons.push_back(*problem);
        }
        return Joined(reasons);
    }
    size_t start = 0;
    while (start <= platforms.size()) {
        // For "xcb;wayland" (11 characters) the entries are 0..3 and 4..11; start then becomes 12
        // and the loop ends. Empty entries are skipped.
        const size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string platform = platforms.substr(start, end - start);
        if (!platform.empty()) {
            const auto problem = PlatformProblem(platform);
            if (!problem) return std::nullopt;
            reasons.push_back("QT_QPA_PLATFORM " + platform + ": " + *problem);
        }
        start = end + 1;
    }
    // No reasons here means that the list held only separators, which is not reported as a
    // problem.
    return reasons.empty() ? std::nullopt : std::optional<std::string>(Joined(reasons));
}
