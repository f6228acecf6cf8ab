#pragma once

// Small helpers the basket tab's files share.

#include "remote/baglanti.h"
#include "widgets/mesaj.h"

#include <exception>

namespace zelvar::sepet
{

// An error that escaped an action is shown with its own text, as the program's top-level
// report does.
inline void hataBildir(const std::exception& e)
{
    MesajGoster(QString::fromUtf8(e.what()), MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
}

// Closes the main connection when an action on the interface thread is done with it,
// whichever way the action ends.
class Kapatici
{
public:
    explicit Kapatici(Baglanti& b) : m_b(b) {}
    ~Kapatici() { m_b.Close(); }
    Kapatici(const Kapatici&) = delete;
    Kapatici& operator=(const Kapatici&) = delete;

private:
    Baglanti& m_b;
};

} // namespace zelvar::sepet
