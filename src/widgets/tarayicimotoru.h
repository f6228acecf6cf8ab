#pragma once

// The seam between the program and the web engine's plugin. Only interfaces live here, with
// every function inline or pure, so that the plugin builds against this header alone and
// shares no code or static data with the program.

#include <QObject>
#include <QUrl>

#include <functional>

class QWidget;

namespace zelvar
{

// One web view made by the engine: a widget of its own that also answers these calls.
class TarayiciGorunumu
{
public:
    virtual ~TarayiciGorunumu() = default;

    virtual QWidget* widget() = 0;
    // Loads `adres` as given; the engine sends what the address holds percent-encoded.
    virtual void adresAc(const QUrl& adres) = 0;
    virtual QUrl adres() const = 0;
    // Asks for the text of the page shown; `cevap` runs later on the interface thread.
    virtual void metinIste(std::function<void(const QString&)> cevap) = 0;
    // `bildir` runs, on the interface thread, each time a load has finished or failed.
    virtual void yuklenince(std::function<void(bool basarili)> bildir) = 0;
    // A certificate the system does not trust is accepted when its SHA-256 fingerprint is
    // `pin` (lower-case hex, no separators): the program's relay to the firm's own server.
    // Empty: none is.
    virtual void sertifikaPiniAyarla(const QString& pin) = 0;
};

// The root object of the engine's plugin.
class TarayiciMotoru
{
public:
    virtual ~TarayiciMotoru() = default;

    // A new view as a child of `ust`, which owns it.
    virtual TarayiciGorunumu* gorunumOlustur(QWidget* ust) = 0;
};

} // namespace zelvar

// The version ends the name: a plugin of another version is not taken.
#define ZELVAR_TARAYICI_MOTORU_IID "tr.com.zelvarotomotiv.b2b.TarayiciMotoru/2"
Q_DECLARE_INTERFACE(zelvar::TarayiciMotoru, ZELVAR_TARAYICI_MOTORU_IID)
