#pragma once
// LanguageDependent: what the language manager tells when the language changes. The
// garage controller implements it (its label between the purchase options); the
// language manager finds it on the object it is given, so this folder needs no garage
// header.
namespace vornask {

class LanguageDependent {
public:
    virtual ~LanguageDependent() = default;
    // Shows the label of the profile's language.
    virtual void CheckOrText() = 0;
};

} // namespace vornask
