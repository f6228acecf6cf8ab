#pragma once

// Ed25519 signatures of the setup program: the server signs the file it offers, the client
// checks the signature against a public key it already holds before the file may run.

#include <QByteArray>
#include <QString>

namespace zelvar
{

inline constexpr int kImzaBoyu = 64;        // bytes of a detached signature
inline constexpr int kAcikAnahtarBoyu = 32; // bytes of a public key

// True only when `imza` (64 raw bytes) is a valid signature of `veri` under `acikAnahtar`
// (32 raw bytes). Anything of the wrong size is false.
bool imzaDogrula(const QByteArray& veri, const QByteArray& imza, const QByteArray& acikAnahtar);

// What the setup program's signature covers: the program version it installs and its bytes,
// so a signed older setup program cannot be offered again as a newer one.
QByteArray kurulumImzaVerisi(int surum, const QByteArray& dosya);

// A new key pair: `gizli` is the 64-byte secret key, `acik` the 32-byte public key.
bool imzaAnahtariUret(QByteArray& gizli, QByteArray& acik);
// The public key of a 64-byte secret key (empty when the size is wrong).
QByteArray imzaAcikAnahtari(const QByteArray& gizli);
// The detached signature of `veri`; empty when the secret key has the wrong size.
QByteArray imzala(const QByteArray& veri, const QByteArray& gizli);

} // namespace zelvar
