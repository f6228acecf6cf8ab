/*
 * Wraps libsodium's Ed25519 detached signatures: key generation, deriving a public key from a
 * secret key, signing and verifying. Each of these first makes sure the library is initialised and
 * checks key and signature sizes. kurulumImzaVerisi builds the exact bytes a setup file is signed
 * over.
 */
#include "platform/imza.h"

#include <sodium.h>

namespace zelvar
{

namespace
{

bool hazir()
{
    // A static local, so sodium_init runs once per process; a negative result makes every function
    // here fail.
    static const bool tamam = sodium_init() >= 0;
    return tamam;
}

const unsigned char* u(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

} // namespace

bool imzaDogrula(const QByteArray& veri, const QByteArray& imza, const QByteArray& acikAnahtar)
{
    // Wrong sizes give false without calling the library; verification passes only when it returns
    // 0.
    if (!hazir() || imza.size() != crypto_sign_BYTES || acikAnahtar.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(u(imza), u(veri), static_cast<unsigned long long>(veri.size()),
                                       u(acikAnahtar)) == 0;
}

bool imzaAnahtariUret(QByteArray& gizli, QByteArray& acik)
{
    if (!hazir())
        return false;
    gizli.resize(crypto_sign_SECRETKEYBYTES);
    acik.resize(crypto_sign_PUBLICKEYBYTES);
    return crypto_sign_keypair(reinterpret_cast<unsigned char*>(acik.data()),
                               reinterpret_cast<unsigned char*>(gizli.data())) == 0;
}

QByteArray imzaAcikAnahtari(const QByteArray& gizli)
{
    if (!hazir() || gizli.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    QByteArray acik(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    // The public key is read out of the secret key, which holds it.
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(acik.data()), u(gizli));
    return acik;
}

QByteArray imzala(const QByteArray& veri, const QByteArray& gizli)
{
    if (!hazir() || gizli.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    QByteArray imza(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(imza.data()), nullptr, u(veri),
                         static_cast<unsigned long long>(veri.size()), u(gizli));
    return imza;
}

QByteArray kurulumImzaVerisi(int surum, const QByteArray& dosya)
{
    // For version 7 the bytes are "ZelvarB2BSetup surum 7", a newline, then the file, so a
    // signature made for one version number fails against another.
    return QByteArrayLiteral("ZelvarB2BSetup surum ") + QByteArray::number(surum) + '\n' + dosya;
}

} // namespace zelvar
