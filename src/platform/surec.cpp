/*
 * Ends the process directly with _exit. A one-time exit task and a test hook are held in globals
 * under one mutex.
 */
#include "platform/surec.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include <unistd.h>

namespace zelvar
{

namespace
{

std::mutex g_kilit;
std::function<void(int)> g_yakalayici;
std::function<void()> g_cikisIsi;

} // namespace

void ProgramiSonlandir(int kod)
{
    std::function<void(int)> yakalayici;
    std::function<void()> is;
    {
        // Both are copied under the lock and called outside it, so they may call the setters
        // without deadlocking. The exchange empties the exit task, so it runs only once.
        std::lock_guard<std::mutex> k(g_kilit);
        yakalayici = g_yakalayici;
        is = std::exchange(g_cikisIsi, {});
    }
    if (is)
        is();
    if (yakalayici) {
        yakalayici(kod);
        return;
    }
    // Flushes every stdio stream; _exit then skips atexit handlers and destructors.
    std::fflush(nullptr);
    ::_exit(kod);
}

void setCikisIsi(std::function<void()> is)
{
    std::lock_guard<std::mutex> k(g_kilit);
    g_cikisIsi = std::move(is);
}

void setCikisYakalayici(std::function<void(int)> yakalayici)
{
    std::lock_guard<std::mutex> k(g_kilit);
    g_yakalayici = std::move(yakalayici);
}

} // namespace zelvar
