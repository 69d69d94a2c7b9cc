#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Guards the resource paths built from text the game did not write itself: names read from the
// save file, from a level asset or from a download. Such text may only ever pick something inside
// the resource tree, never walk out of it ("../../etc") or name a file elsewhere ("/etc").
//
// A safe path is relative, made of "/"-separated names that are neither empty, "." nor "..", and
// free of backslashes and control bytes. Even then it must still lie inside the root once every
// link on the way has been followed. Main thread only, like Resources.
class ResourcePath {
public:
    // Empty when `path` has the shape of a safe resource path, else why not (for the log line).
    static std::string Problem(std::string_view path);
    // The same for one name that is to become a single folder or file name ("B", "Dawn").
    static std::string NameProblem(std::string_view name);

    // "<folder>/<name>" when `name` is a safe single name and the joined path, with links
    // followed, stays inside Resources::Root(); otherwise nothing, with the reason in `error`.
    // `folder` is the game's own constant and is trusted.
    static std::optional<std::string> Join(std::string_view folder, std::string_view name,
                                           std::string& error);

    // Empty when `root` is a folder that holds the folder `required` (a path inside it), else what
    // is wrong, for the one line a run without its resource tree ends with.
    static std::string TreeProblem(const std::string& root, std::string_view required);

    // Whether "<root>/<path>" (the extension added as Resources::FullPath adds it) resolves to a
    // place inside the root. A path that does not exist yet resolves as far as it does.
    static bool ResolvesInsideRoot(std::string_view path, std::string_view extension = "");
};

} // namespace Engine
