#pragma once

namespace astravex {

// Gives standard output and error somewhere to go before the first line. A Windows desktop
// program starts without them unless its starter redirected them: they then go to the console
// it was started from, or to the null device when there is none (a Start-menu start).
// Elsewhere they are always there, and nothing changes.
void connect_standard_output();

}  // namespace astravex
