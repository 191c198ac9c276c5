/*
 * Forwards lines to one process-wide sink, dropping them while it is empty.
 */
#include "particles/ParticleLog.h"

#include <utility>

namespace particles {

namespace {
LogSink& Sink() {
    // Built on first use, so static initialisers can log.
    static LogSink sink;
    return sink;
}
} // namespace

LogSink SetLogSink(LogSink sink) {
    std::swap(Sink(), sink);
    return sink;
}

void LogLine(const std::string& line) {
    if (Sink()) Sink()(line);
}

} // namespace particles
