/*
 * Cuts a line into tokens in one pass from left to right, where each turn of the loop skips a
 * blank, stops at a comment or reads one whole token.
 */
#include "app/CommandTokenizer.h"

namespace vornask {

bool CommandTokenizer::Split(std::string_view line, std::vector<CommandToken>& tokens, std::string& error) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        // Seen only where a token would start, so a#b stays one word.
        if (c == '#') break;
        CommandToken token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // The escaped character is taken as it is: \n gives the letter n.
                if (q == '\\' && i < line.size()) q = line[i++];
                token.text += q;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n')
                token.text += line[i++];
        }
        // An empty pair of quotes still yields a token.
        tokens.push_back(std::move(token));
    }
    return true;
}

} // namespace vornask
