// Debug log sinks: stderr printing and nested test captures.
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
// Sends each line to the live captures, walking the outer_ links from the innermost one outwards,
// and then to stderr if the quiet flag and print level allow it. Captures thus also receive lines
// that are not printed.
LogCapture* g_capture = nullptr;
LogLevel g_printLevel = LogLevel::Info;
bool g_quiet = false;

const char* prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
  for (LogCapture* c = g_capture; c; c = c->outer_) c->lines_.push_back({level, std::string(text)});
  // The level test relies on LogLevel being declared in rising severity. The text is printed with
  // an explicit length because a string_view need not end in a null.
  if (!g_quiet && level >= g_printLevel) {
    std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
  }
}

void Log::setPrintLevel(LogLevel level) { g_printLevel = level; }
void Log::setQuiet(bool quiet) { g_quiet = quiet; }

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() {
  // Captures end in reverse order of creation; a capture outliving an inner one is fine.
  if (g_capture == this) g_capture = outer_;
}

bool LogCapture::contains(std::string_view text, LogLevel level) const {
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}
bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }
// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
