/*
 * Supplies the one process-wide keyring behind parolaKasasi(). It is made lazily and chosen at
 * build time: either a qtkeychain-backed keyring or one that stores nothing. setParolaKasasi can
 * replace it. Keyring jobs run to completion inside a local event loop, so each call returns only
 * after the secret service has answered.
 */
#include "parolakasasi.h"

#ifdef ZELVAR_QTKEYCHAIN
#include <qt6keychain/keychain.h>

#include <QEventLoop>
#endif

namespace zelvar
{

namespace
{

#ifdef ZELVAR_QTKEYCHAIN
const QString kServis = QStringLiteral("zelvarb2b");
const QString kAnahtar = QStringLiteral("giris");

// The desktop's keyring (the secret service underneath). Jobs are asynchronous; the sign-in
// window waits for their short answer.
class MasaustuKasasi : public ParolaKasasi
{
public:
    std::optional<QString> oku() override
    {
        QKeychain::ReadPasswordJob is(kServis);
        // The job lives on the stack and is destroyed when the method returns, so it must not
        // delete itself when it finishes.
        is.setAutoDelete(false);
        is.setKey(kAnahtar);
        if (!calistir(is))
            return std::nullopt;
        return is.textData();
    }

    bool yaz(const QString& parola) override
    {
        QKeychain::WritePasswordJob is(kServis);
        is.setAutoDelete(false);
        is.setKey(kAnahtar);
        is.setTextData(parola);
        return calistir(is);
    }

    void sil() override
    {
        QKeychain::DeletePasswordJob is(kServis);
        is.setAutoDelete(false);
        is.setKey(kAnahtar);
        // A failed delete is ignored; the caller learns nothing either way.
        calistir(is);
    }

private:
    static bool calistir(QKeychain::Job& is)
    {
        QEventLoop dongu;
        QObject::connect(&is, &QKeychain::Job::finished, &dongu, &QEventLoop::quit);
        is.start();
        // User input is held back while waiting, so the windows cannot be used mid-call, but other
        // queued events still run.
        dongu.exec(QEventLoop::ExcludeUserInputEvents);
        return is.error() == QKeychain::NoError;
    }
};
#else
// No keyring: nothing is remembered.
class KasaYok : public ParolaKasasi
{
public:
    std::optional<QString> oku() override { return std::nullopt; }
    bool yaz(const QString&) override { return false; }
    void sil() override {}
};
#endif

std::unique_ptr<ParolaKasasi>& secilen()
{
    // Stays empty until first asked for. Passing null to setParolaKasasi empties it again, so the
    // next parolaKasasi() call builds the default afresh.
    static std::unique_ptr<ParolaKasasi> k;
    return k;
}

} // namespace

ParolaKasasi& parolaKasasi()
{
    std::unique_ptr<ParolaKasasi>& k = secilen();
    if (!k) {
#ifdef ZELVAR_QTKEYCHAIN
        k = std::make_unique<MasaustuKasasi>();
#else
        k = std::make_unique<KasaYok>();
#endif
    }
    return *k;
}

void setParolaKasasi(std::unique_ptr<ParolaKasasi> kasa)
{
    secilen() = std::move(kasa);
}

} // namespace zelvar
