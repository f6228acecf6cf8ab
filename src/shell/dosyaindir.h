#pragma once

// The self-update window: downloads the current setup program and its signature from the
// download server, shows the progress, checks the signature against the update key, and only
// then saves it in the per-user local data folder, starts it silently and ends the running
// client. It never hands control back: success and failure both end the process.

#include <QByteArray>
#include <QDialog>
#include <QString>

class QLabel;
class QLocale;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;

namespace zelvar
{

class Tdosyaindir : public QDialog
{
    Q_OBJECT

public:
    // The client's own program version; the server asking for a newer one starts the update.
    // An older or the same version is never installed: a signed setup program of the past
    // cannot take the program back.
    static constexpr int kSurum = 2;
    static constexpr int kZamanAsimiMs = 60000;
    // Larger setup programs are refused before they are read whole.
    static constexpr qint64 kEnBuyukBoy = 256ll * 1024 * 1024;

    // Creates the window with its notice for the server's version; the caller releases it.
    static Tdosyaindir* Yeni(QWidget* owner, int sunucuSurumu);
    // Why a version not newer than this program's is not installed.
    static QString eskiSurumMesaji(int sunucuSurumu);
    ~Tdosyaindir() override;

    // "https://" + download host + "/exe/ZelvarB2BSetup.exe"; a host given with its own
    // scheme keeps it. The signature is at the same address + ".sig" (base64).
    static QString indirmeAdresi();
    // The public key the setup program's signature must match: [update] key, else the one
    // built into the program; empty when there is neither.
    static QByteArray guncellemeAnahtari();
    // The per-user local data folder + "/ZelvarB2BSetup.exe".
    static QString yerelDosyaYolu();
    // "Bilgi: %15,00  İndirilen: 1,50/10,00 Mb" with the separators of `yerel`; empty when the
    // announced length is not above 0.
    static QString ilerlemeMetni(qint64 alinan, qint64 boy, const QLocale& yerel);

    // Runs on activation (and once after showing); only the first call starts the download.
    void FormActivate();
    void KurulumIndir();
    // Starts the installer with "/silent" and ends the process, whether or not it started.
    void KurulumCalistir(const QString& yol);
    void NetHTTPClient1ReceiveData(qint64 boy, qint64 alinan);
    void NetHTTPClient1RequestError(const QString& hata);

    bool basladi() const { return m_basladi; }
    // True once this window has asked for the process to end (a test's exit hook returns).
    bool surecBitirildi() const { return m_surecBitirildi; }
    // Inactivity limit of the transfer (tests shorten it).
    void setZamanAsimiMs(int ms) { m_zamanAsimiMs = ms; }
    void setBoySiniri(qint64 bayt) { m_boySiniri = bayt; }

    QLabel* sLabel1 = nullptr;
    QLabel* bilgi = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

public Q_SLOTS:
    // The user cannot leave this window: it closes only by ending the process.
    void reject() override;

protected:
    void changeEvent(QEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    Tdosyaindir(QWidget* owner, int sunucuSurumu);
    QNetworkReply* istekGonder(const QString& adres, qint64 sinir);
    // Checks an answer while it arrives: a non-2xx status or more than `sinir` bytes aborts it.
    void denetle(QNetworkReply* cevap, qint64 sinir, qint64 alinan);
    // The common end of both downloads; an empty `hata` means the body is in `veri`.
    bool sonucAl(QNetworkReply* cevap, qint64 sinir, QByteArray& veri, QString& hata);
    void indirmeBitti();
    void imzaBitti();
    void bitir();

    QString m_adres;
    int m_surum = 0; // the version the server asks for, which the signature must name
    bool m_basladi = false;
    bool m_surecBitirildi = false;
    int m_zamanAsimiMs = kZamanAsimiMs;
    qint64 m_boySiniri = kEnBuyukBoy;
    QNetworkAccessManager* m_ag = nullptr;
    QNetworkReply* m_cevap = nullptr;
    QByteArray m_kurulum; // the downloaded program, until its signature is checked
    QString m_reddedilme; // why an answer was aborted while arriving
};

} // namespace zelvar
