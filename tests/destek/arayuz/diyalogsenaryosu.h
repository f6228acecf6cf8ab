#pragma once

// Scripted answers for the windows the program opens through DiyalogCalistir and DiyalogAc
// (widgets/diyalog.h): message boxes, dialogs, file pickers. A test queues the windows it
// expects, in order, each with what to do to it; every window that comes is checked against
// the head of the queue and answered. A window that was not expected, or that is not the
// expected one, fails the test at once; an expected window that never came fails it at
// bitti() or when the scenario ends.
//
//     DiyalogSenaryosu pencereler;      // takes over the dialog runner
//     pencereler.mesaj(QStringLiteral("Satırı silmek istiyor musunuz "))
//         .baslik(QStringLiteral("Soru"))
//         .dugme(QMessageBox::Yes);
//     pencereler.mesaj(QStringLiteral("Satır silindi !")); // closed as Escape would
//     pencereler.pencere<TONAYSIP>().dugme(QStringLiteral("Evet"));
//     pencereler.pencere<Tstokayarinti>([](Tstokayarinti& d) { d.adet->setValue(3); })
//         .sonuc(QDialog::Accepted);
//     pencereler.dosya(klasor.filePath(QStringLiteral("sepet.xlsx")));
//     ... run the code under test ...
//     QVERIFY(pencereler.bitti());
//
// A window is answered hidden, by default: its steps run on the built window, then a window
// the steps left open is closed with done() and the result code given by sonuc(), else
// QDialog::Rejected (as Escape or the close box would; a message box then answers with its
// escape button). gosterilerek() runs it for real instead: shown modally with its own event
// loop, the steps run from inside that loop as soon as it runs (before the window is on the
// screen: a step that needs it there, painted or focused, comes after ekranda()), and a
// window they leave open is closed with the sonuc() code or, without one, left to close
// itself (within a time limit).
//
// Use on the interface thread. Scenarios nest: a new one takes over until it ends, then the
// previous answerer is back (a fixture may hold one for the whole run and check it with
// bitti() in cleanup()).

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <source_location>
#include <vector>

namespace diyalog_ic
{

// One expected window, type-erased.
struct Kayit {
    QString tarif; // what is expected, for failure messages
    std::function<bool(QDialog&)> uyar;
    std::vector<std::function<void(QDialog&)>> adimlar;
    std::optional<QString> baslik;
    std::optional<int> sonuc;
    bool gercek = false;
    int sureMs = 0;
    std::source_location yer;
};

void dugmeyeBas(QDialog& pencere, QMessageBox::StandardButton dugme, const std::source_location& yer);
void dugmeyeBas(QDialog& pencere, const QString& yazi, const std::source_location& yer);
void ekranaGelsin(QDialog& pencere, const std::source_location& yer);

} // namespace diyalog_ic

// What to do to one expected window of type T; the steps run in the order they are given and
// stop once one of them has closed the window. Use it in the statement that queued it.
template <class T> class Beklenti
{
public:
    explicit Beklenti(diyalog_ic::Kayit& kayit) : m_k(kayit) {}

    // A step on the window: fill fields, read or check what it shows, press keys.
    Beklenti& yap(std::function<void(T&)> eylem)
    {
        m_k.adimlar.push_back([eylem = std::move(eylem)](QDialog& d) { eylem(static_cast<T&>(d)); });
        return *this;
    }
    // Presses a message box's standard button (the box must have it).
    Beklenti& dugme(QMessageBox::StandardButton dugme)
    {
        m_k.adimlar.push_back([dugme, yer = m_k.yer](QDialog& d) { diyalog_ic::dugmeyeBas(d, dugme, yer); });
        return *this;
    }
    // Presses the enabled button of the window captioned `yazi` ("&" marks ignored).
    Beklenti& dugme(const QString& yazi)
    {
        m_k.adimlar.push_back([yazi, yer = m_k.yer](QDialog& d) { diyalog_ic::dugmeyeBas(d, yazi, yer); });
        return *this;
    }
    // A step that waits until the shown window is on the screen and is the active window (made
    // so when no window manager does it). Only with gosterilerek().
    Beklenti& ekranda()
    {
        m_k.adimlar.push_back([yer = m_k.yer](QDialog& d) { diyalog_ic::ekranaGelsin(d, yer); });
        return *this;
    }
    // The window's title must be `baslik` (part of what is expected).
    Beklenti& baslik(const QString& baslik)
    {
        m_k.baslik = baslik;
        m_k.tarif += QStringLiteral(" titled \"%1\"").arg(baslik);
        return *this;
    }
    // The result code a window left open by the steps is closed with.
    Beklenti& sonuc(int kod)
    {
        m_k.sonuc = kod;
        return *this;
    }
    // Shows the window for real (see above); a window still open `sureMs` after its steps
    // fails the test and is closed.
    Beklenti& gosterilerek(int sureMs = 60000)
    {
        m_k.gercek = true;
        m_k.sureMs = sureMs;
        return *this;
    }

private:
    diyalog_ic::Kayit& m_k;
};

class DiyalogSenaryosu
{
public:
    explicit DiyalogSenaryosu(std::source_location yer = std::source_location::current());
    ~DiyalogSenaryosu(); // same check as bitti(); the previous answerer is back
    DiyalogSenaryosu(const DiyalogSenaryosu&) = delete;
    DiyalogSenaryosu& operator=(const DiyalogSenaryosu&) = delete;

    // A window of class T (or derived from it).
    template <class T>
    Beklenti<T> pencere(std::function<void(T&)> eylem = {}, std::source_location yer = std::source_location::current())
    {
        diyalog_ic::Kayit& k = ekle(
            QString::fromLatin1(T::staticMetaObject.className()),
            [](QDialog& d) { return qobject_cast<T*>(&d) != nullptr; }, yer);
        Beklenti<T> b(k);
        if (eylem)
            b.yap(std::move(eylem));
        return b;
    }
    // A window whose class (or a base class) or object name is `sinifVeyaAd`, for windows
    // whose type the test does not see.
    Beklenti<QDialog> pencere(const QString& sinifVeyaAd, std::function<void(QDialog&)> eylem = {},
                              std::source_location yer = std::source_location::current());
    // A message box showing `metin` (line breaks written "\r\n" or "\n").
    Beklenti<QMessageBox> mesaj(const QString& metin, std::source_location yer = std::source_location::current());
    // A message box whose text matches `desen`.
    Beklenti<QMessageBox> mesaj(const QRegularExpression& desen,
                                std::source_location yer = std::source_location::current());
    // A file picker: chooses `yol` and accepts, or cancels when `yol` is empty. The program
    // reads the choice with selectedFiles().
    Beklenti<QFileDialog> dosya(const QString& yol, std::source_location yer = std::source_location::current());

    // Fails the running test once for every expected window that has not come, and forgets
    // them. True when none was waiting.
    bool bitti();
    int bekleyen() const { return static_cast<int>(m_sira.size()); }
    // Windows answered as expected since the scenario began.
    int cevaplanan() const { return m_cevaplanan; }

private:
    diyalog_ic::Kayit& ekle(QString tarif, std::function<bool(QDialog&)> uyar, const std::source_location& yer);
    int cevapla(QDialog& pencere);

    std::deque<diyalog_ic::Kayit> m_sira;
    std::function<int(QDialog&)> m_onceki;
    std::source_location m_yer;
    int m_cevaplanan = 0;
};
