#pragma once
// What the resource manager's getters throw for a resource that is not defined or not loaded.
// It carries the manager's recorded error text, which may be an earlier error than the failed
// lookup itself.
#include <exception>
#include <string>

namespace Ember {

class ResourceManagerException : public std::exception {
public:
    ResourceManagerException() = default;
    explicit ResourceManagerException(std::u16string errorText) : text(std::move(errorText)) {}

    std::u16string text;
};

} // namespace Ember
