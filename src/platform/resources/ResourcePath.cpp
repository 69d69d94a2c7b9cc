#include "platform/resources/ResourcePath.h"

#include "platform/resources/Resources.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string SegmentProblem(std::string_view segment) {
    if (segment.empty()) return "has an empty name in it";
    if (segment == "." || segment == "..") return "steps through '" + std::string(segment) + "'";
    return {};
}

// Canonical form of as much of `path` as exists, the rest appended as written.
fs::path Resolved(const fs::path& path, std::error_code& ec) {
    return fs::weakly_canonical(path, ec);
}

// The folders that exist are resolved once per run: the pack's 400 levels all name a pattern in
// one folder, and resolving the root and the whole path each time asked the system about every
// folder on the way again (most of a headless start's file system calls). A folder still to be
// made may yet become a link, so it is not kept.
fs::path ResolvedFolder(const fs::path& folder, std::error_code& ec) {
    static std::unordered_map<std::string, fs::path> folders;
    if (auto found = folders.find(folder.native()); found != folders.end()) return found->second;
    fs::path resolved = Resolved(folder, ec);
    if (ec) return {};
    std::error_code probe;
    if (fs::is_directory(fs::symlink_status(folder, probe))) folders.emplace(folder.native(), resolved);
    return resolved;
}

// Only the last name is looked at each time; a link there (or a step up) is followed in full.
fs::path ResolvedFile(const fs::path& path, std::error_code& ec) {
    std::error_code probe;
    const fs::path name = path.filename();
    if (name.empty() || name == "." || name == ".." || fs::is_symlink(fs::symlink_status(path, probe)))
        return Resolved(path, ec);
    const fs::path folder = ResolvedFolder(path.parent_path(), ec);
    if (ec) return {};
    return folder / name;
}

bool Inside(const fs::path& root, const fs::path& path) {
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        // A trailing separator shows up as an empty last element.
        if (r->empty()) continue;
        if (p == path.end() || *r != *p) return false;
    }
    return true;
}

} // namespace

std::string ResourcePath::Problem(std::string_view path) {
    if (path.empty()) return "is empty";
    if (path.front() == '/') return "is absolute";
    for (char c : path) {
        if (c == '\\') return "holds a backslash";
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "holds a control byte";
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find('/', start);
        const std::string_view segment =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (std::string problem = SegmentProblem(segment); !problem.empty()) return problem;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {};
}

std::string ResourcePath::NameProblem(std::string_view name) {
    if (name.find('/') != std::string_view::npos) return "holds a '/'";
    return Problem(name);
}

bool ResourcePath::ResolvesInsideRoot(std::string_view path, std::string_view extension) {
    std::error_code ec;
    const fs::path root = ResolvedFolder(fs::path(Resources::Root().empty() ? "." : Resources::Root()), ec);
    if (ec) return false;
    const fs::path full = ResolvedFile(fs::path(Resources::FullPath(path, extension)), ec);
    if (ec) return false;
    return Inside(root, full);
}

std::string ResourcePath::TreeProblem(const std::string& root, std::string_view required) {
    std::error_code ec;
    const fs::file_status status = fs::status(root.empty() ? fs::path(".") : fs::path(root), ec);
    if (!fs::exists(status)) return "does not exist";
    if (!fs::is_directory(status)) return "is not a folder";
    if (!fs::is_directory(fs::path(root) / fs::path(required), ec))
        return "holds no '" + std::string(required) + "'";
    return {};
}

std::optional<std::string> ResourcePath::Join(std::string_view folder, std::string_view name,
                                              std::string& error) {
    if (std::string problem = NameProblem(name); !problem.empty()) {
        error = problem;
        return std::nullopt;
    }
    std::string joined(folder);
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += name;
    if (!ResolvesInsideRoot(joined)) {
        error = "leads out of the resource tree";
        return std::nullopt;
    }
    return joined;
}

} // namespace Engine
