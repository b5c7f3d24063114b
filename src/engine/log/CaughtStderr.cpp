#include "engine/log/CaughtStderr.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

CaughtStderr::CaughtStderr() {
    std::fflush(stderr);
#ifdef __EMSCRIPTEN__
    _caught = -1;   // no memfd in the browser, and no terminal for libpng's lines to spoil
#else
    _caught = ::memfd_create("tagalong-stderr", MFD_CLOEXEC);
#endif
    if (_caught < 0) return;   // nothing caught: the lines reach the terminal as before
    _saved = ::dup(STDERR_FILENO);
    if (_saved < 0 || ::dup2(_caught, STDERR_FILENO) < 0) {
        if (_saved >= 0) ::close(_saved);
        ::close(_caught);
        _saved = _caught = -1;
    }
}

CaughtStderr::~CaughtStderr() { Release(); }

std::string CaughtStderr::Release() {
    if (_caught < 0) return {};
    std::fflush(stderr);
    ::dup2(_saved, STDERR_FILENO);
    ::close(_saved);
    std::string text(4096, '\0');
    const ssize_t n = ::pread(_caught, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    ::close(_caught);
    _saved = _caught = -1;
    return text;
}

}  // namespace engine
