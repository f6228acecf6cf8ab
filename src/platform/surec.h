#pragma once

#include <functional>

namespace zelvar
{

// Ends the process at once with `kod`: output buffers are flushed, nothing else runs (no
// destructors, no window closes). With an exit hook installed the hook gets the code and
// this function RETURNS, so callers must return right after calling it.
void ProgramiSonlandir(int kod = 0);

// Test hook for ProgramiSonlandir; an empty function removes it.
void setCikisYakalayici(std::function<void(int)> yakalayici);

// Work done once by ProgramiSonlandir before the process ends (or the test hook is called),
// such as ending the server session; an empty function removes it.
void setCikisIsi(std::function<void()> is);

} // namespace zelvar
