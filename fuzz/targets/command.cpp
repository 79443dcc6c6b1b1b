// Automation lines and command lines: the tokenizer splits any line or refuses it with
// a reason; the command-line parser takes any words and answers with options or an
// error, never a crash. One input holds a script line, then NUL-separated arguments.
#include "FuzzTarget.h"
#include "app/CommandLine.h"
#include "app/CommandTokenizer.h"

VORNASK_FUZZ_TARGET(command) {
    using namespace vornask;
    const std::size_t cut = input.find('\0');
    std::string_view line = input.substr(0, cut);
    std::vector<CommandToken> tokens;
    std::string error;
    if (!CommandTokenizer::Split(line, tokens, error)) FuzzCheck(!error.empty());
    for (const CommandToken& token : tokens) FuzzCheck(token.quoted || !token.text.empty());

    std::vector<std::string> args;
    for (std::size_t at = cut; at != std::string_view::npos && at < input.size();) {
        std::size_t next = input.find('\0', at + 1);
        args.emplace_back(input.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1));
        at = next;
    }
    CommandLineResult result = CommandLine::Parse(args);
    (void)result;
}
