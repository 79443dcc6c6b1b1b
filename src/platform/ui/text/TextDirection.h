#pragma once
// TextDirection: the base direction of a paragraph (Auto: from its first strong letter).
namespace vornask {

enum class TextDirection { Auto, LeftToRight, RightToLeft };

} // namespace vornask
