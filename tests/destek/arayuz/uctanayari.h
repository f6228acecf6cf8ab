#pragma once

// The program's settings for an end-to-end test against a reference server of the tests: over
// TLS with the server's certificate pinned, as a dealer's installation runs; the process exit
// fails the test and connection retries do not wait.

class TestSunucusu;

void uctanAyarla(const TestSunucusu& sunucu);
// Gives the exit and the retry waits back.
void uctanBirak();
