#pragma once

// Where "Beni hatırla" keeps the password: the desktop's keyring, never ayar.ini. A small
// interface so the sign-in window does not care which keyring it is, and tests put their own
// in its place.

#include <QString>

#include <memory>
#include <optional>

namespace zelvar
{

class ParolaKasasi
{
public:
    virtual ~ParolaKasasi() = default;
    // The stored password; nothing when none is stored or the keyring cannot be read.
    virtual std::optional<QString> oku() = 0;
    // True once the password is stored; false also where the desktop offers no keyring.
    virtual bool yaz(const QString& parola) = 0;
    virtual void sil() = 0;
};

// The keyring in use: the one set by setParolaKasasi, else the desktop's (through qtkeychain
// when the program was built with it, else none).
ParolaKasasi& parolaKasasi();
// Tests: their own keyring; null goes back to the desktop's.
void setParolaKasasi(std::unique_ptr<ParolaKasasi> kasa);

} // namespace zelvar
