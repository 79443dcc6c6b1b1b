#pragma once
// CommandTokenizer: splits one automation line into words. Double quotes group words
// with spaces ("Collider (1)"); \" and \\ escape inside quotes; '#' outside quotes starts
// a comment.
#include <string>
#include <string_view>
#include <vector>

namespace vornask {

struct CommandToken {
    std::string text;
    bool quoted = false;
};

class CommandTokenizer {
public:
    // False (with the reason in `error`) for an unterminated quote.
    static bool Split(std::string_view line, std::vector<CommandToken>& tokens, std::string& error);
};

} // namespace vornask
