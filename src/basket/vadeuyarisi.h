#pragma once

// The overdue-payment warning of the basket tab: fetched on a plain worker thread of its own
// with its own connection; the text reaches the label through a hand-over to the interface
// thread. The warning never reports a failure: it stays empty.

#include <memory>

class QLabel;

namespace zelvar
{

class Baglanti;

void VadeUyarisiGetir(std::unique_ptr<Baglanti> klon, int carino, QLabel* etiket);

// Processes events until every warning worker has ended or the time is up.
bool vadeUyarilariBitsin(int zamanAsimiMs);

} // namespace zelvar
