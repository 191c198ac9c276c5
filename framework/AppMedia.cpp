/*
 * Keeps one replaceable factory in a function-local static, built on first use, so it exists
 * whenever it is first installed or called.
 */
#include "framework/AppMedia.h"

namespace Ember {

namespace {
AppMediaFactory& Factory() {
    static AppMediaFactory factory;
    return factory;
}
} // namespace

AppMediaFactory SetAppMediaFactory(AppMediaFactory factory) {
    AppMediaFactory old = std::move(Factory());
    Factory() = std::move(factory);
    return old;
}

std::unique_ptr<AppMedia> CreateAppMedia() {
    // Calling an empty std::function would throw, hence the test.
    return Factory() ? Factory()() : nullptr;
}

} // namespace Ember
