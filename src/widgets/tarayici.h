#pragma once

// The embedded web browser. The engine behind it is large and slow to load, so it lives in a
// plugin, zelvarb2b-tarayici.so, loaded on first use: a run that never shows a web page never
// loads it. The plugin is looked for beside the program, in ../lib and in ../lib/zelvarb2b
// (the installed layout), in that order. Everything here belongs to the interface thread.

#include <QUrl>
#include <QWidget>

#include <functional>

namespace zelvar
{

class TarayiciGorunumu;
class TarayiciMotoru;
class TlsAktarici;

// A web page filling its place in any window or tab page.
class Tarayici : public QWidget
{
    Q_OBJECT

public:
    ~Tarayici() override;

    // Loads `adres` as it stands, blanks and Turkish letters included: the engine sends them
    // percent-encoded as UTF-8, the way a browser's address bar does.
    void adresAc(const QString& adres);
    // The address shown or being loaded; empty before the first adresAc.
    QUrl url() const;
    // Asks for the text of the page shown; `cevap` runs later on the interface thread, and not
    // at all once this browser is gone.
    void metinIste(std::function<void(const QString&)> cevap);

signals:
    // A load has finished, or failed.
    void yuklemeBitti(bool basarili);

private:
    friend Tarayici* TarayiciOlustur(QWidget* ust);
    Tarayici(TarayiciMotoru& motor, QWidget* ust);

    TarayiciGorunumu* m_gorunum = nullptr; // a child widget of this one
    bool m_gidiyor = false;                // being destroyed
};

// Whether web pages can be shown inside the program; loads the engine on the first call.
bool TarayiciVarmi();

// A new embedded browser as a child of `ust` (embed it in any layout), or nullptr when the
// engine cannot be loaded. The caller then has no browser and opens the address in the user's
// own browser instead.
Tarayici* TarayiciOlustur(QWidget* ust = nullptr);

// Why the engine could not be loaded; empty when it was, or before the first try.
QString TarayiciHatasi();

// With a pin the engine reaches the firm's web host ([web] base) only through this relay, made
// as the engine loads; nullptr without a pin, for a site without TLS, or before the first load.
TlsAktarici* TarayiciAktaricisi();

// For tests: `motor` gives the engine to use in the plugin's place, or nullptr for none (as on
// an installation without the plugin). An empty function brings the plugin back.
void setTarayiciMotoru(std::function<TarayiciMotoru*()> motor);

} // namespace zelvar
