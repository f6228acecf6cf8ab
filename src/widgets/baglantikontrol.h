#pragma once

#include <functional>

class QString;

namespace zelvar
{

class Baglanti;

// Opens `baglanti` with retries and returns whether it is open. It is closed first, then up
// to 11 attempts are made, each failure followed by a close and a 500 ms wait. With
// `report` == 1 a final failure shows "Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!" on the
// interface thread (a worker waits until it is dismissed); with 0 nothing is shown. Only
// connection errors (UzakHata) are retried; any other error reaches the caller. A refused
// server certificate (ESecurityError) is not retried and its own message is shown instead.
bool BaglantiKontrol(Baglanti& baglanti, int report);

// Shows "Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!" (or `metin` when given) as an error box,
// unless a connection box is already showing: a stalled server fails every pending request at
// about the same time, and the user should dismiss one box, not one per request. Safe from any
// thread; a worker waits while the box shows, and returns at once when it was not shown.
// Returns whether this call showed the box.
bool BaglantiHatasiGoster(const QString& metin);
bool BaglantiHatasiGoster();

// Replaces the wait between attempts (tests); nullptr restores the real sleep.
void setBaglantiBeklemesi(std::function<void(int ms)> bekleme);

} // namespace zelvar
