/*
 * Drives a self-update in two downloads. The constructor builds the notice and progress bar, and
 * the first show or activation calls KurulumIndir, which refuses any version not newer than kSurum
 * and then requests the setup program through istekGonder. While each answer arrives, denetle
 * aborts it on a bad status or oversize body and keeps the reason in m_reddedilme, which sonucAl
 * reports once the reply finishes. indirmeBitti holds the body in m_kurulum and requests the
 * signature; imzaBitti verifies it before saving and starting the installer. Every ending, good or
 * bad, passes through bitir, which ends the process.
 */
#include "dosyaindir.h"

#include "platform/imza.h"
#include "platform/kabuk.h"
#include "platform/klasorler.h"
#include "platform/surec.h"
#include "platform/yapilandirma.h"
#include "remote/sertifikapini.h"
#include "widgets/mesaj.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <climits>

namespace zelvar
{

namespace
{

// The same name is used for the download address and the local path, so the saved installer keeps
// the server's file name.
const QString kDosyaAdi = QStringLiteral("ZelvarB2BSetup.exe");

// What the download server sees of this client.
const QByteArray kAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,*/*;q=0.8";
const QByteArray kAcceptEncoding = "gzip, deflate";
const QByteArray kAcceptLanguage = "en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4";
const QByteArray kUserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                              "Chrome/60.0.3112.32 Safari/537.36";

// The key of the firm's release builds, given at build time (base64); none in development.
#ifdef ZELVAR_GUNCELLEME_ANAHTARI
const char* const kYerlesikAnahtar = ZELVAR_GUNCELLEME_ANAHTARI;
#else
const char* const kYerlesikAnahtar = "";
#endif

// Upper limit in bytes for the signature answer; denetle aborts anything larger and sonucAl
// refuses it.
constexpr qint64 kImzaSiniri = 4096;

} // namespace

QString Tdosyaindir::eskiSurumMesaji(int sunucuSurumu)
{
    return QStringLiteral("Sunucunun istediği sürüm (%1) bu programın sürümünden (%2) yeni değil; güncelleme "
                          "yapılmadı. Lütfen firmanızla görüşünüz.")
        .arg(sunucuSurumu)
        .arg(kSurum);
}

// The constructor is private, so windows are made only here; the caller owns the result, as
// Tgirisform::GuncellemeIndir does with a unique_ptr.
Tdosyaindir* Tdosyaindir::Yeni(QWidget* owner, int sunucuSurumu)
{
    return new Tdosyaindir(owner, sunucuSurumu);
}

Tdosyaindir::Tdosyaindir(QWidget* owner, int sunucuSurumu)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_adres(indirmeAdresi()),
      m_surum(sunucuSurumu), m_ag(new QNetworkAccessManager(this))
{
    // The configured server pin is applied to m_ag before any request, so both the setup and the
    // signature request go through it.
    PinUygula(*m_ag, Yapilandirma::gecerli().sunucuPin);
    setObjectName(QStringLiteral("dosyaindir"));
    setWindowTitle(QStringLiteral("Dosya İndir"));
    setFixedSize(543, 309);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    sLabel1 = new QLabel(this);
    sLabel1->setObjectName(QStringLiteral("sLabel1"));
    sLabel1->setTextFormat(Qt::PlainText);
    sLabel1->setAlignment(Qt::AlignCenter);
    sLabel1->setWordWrap(true);
    QFont duyuru(QStringLiteral("Tahoma"));
    duyuru.setPixelSize(27);
    sLabel1->setFont(duyuru);
    QPalette p = sLabel1->palette();
    p.setColor(QPalette::WindowText, QColor(67, 76, 88));
    sLabel1->setPalette(p);
    // The notice ends with the server's version, then this program's, e.g. server 3 with kSurum 2
    // gives "Version: 3-2".
    sLabel1->setText(QStringLiteral("Zelvar Otomotiv B2B Programının\nYeni versiyonu indirilecektir\n"
                                    "Lütfen Bekleyiniz...!\nVersion: ") +
                     QString::number(sunucuSurumu) + QLatin1Char('-') + QString::number(kSurum));
    dikey->addWidget(sLabel1, 1);

    auto* alt = new QWidget(this);
    alt->setObjectName(QStringLiteral("Panel1"));
    alt->setFixedHeight(58);
    auto* altDikey = new QVBoxLayout(alt);
    altDikey->setContentsMargins(6, 4, 6, 4);
    bilgi = new QLabel(alt);
    bilgi->setObjectName(QStringLiteral("bilgi"));
    bilgi->setTextFormat(Qt::PlainText);
    QFont kalin = bilgi->font();
    kalin.setBold(true);
    kalin.setPixelSize(13);
    bilgi->setFont(kalin);
    altDikey->addWidget(bilgi);
    ProgressBar1 = new QProgressBar(alt);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    altDikey->addWidget(ProgressBar1);
    dikey->addWidget(alt);

    // Centres the window on the primary screen's available area; without a primary screen it stays
    // where it was placed.
    if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
        const QRect alan = ekran->availableGeometry();
        move(alan.center() - rect().center());
    }
}

// A running reply is first disconnected from this window, so its finished signal cannot reach
// indirmeBitti or imzaBitti on a destroyed object, and only then aborted.
Tdosyaindir::~Tdosyaindir()
{
    if (m_cevap) {
        m_cevap->disconnect(this);
        m_cevap->abort();
    }
}

QString Tdosyaindir::indirmeAdresi()
{
    const QString host = Yapilandirma::gecerli().guncellemeHost;
    const QString taban = host.contains(QLatin1String("://")) ? host : QStringLiteral("https://") + host;
    return taban + QStringLiteral("/exe/") + kDosyaAdi;
}

// The configured text wins over the built-in one. Any invalid base64 character fails the decode,
// and a decoded key whose length is not kAcikAnahtarBoyu counts as no key, which imzaBitti
// refuses.
QByteArray Tdosyaindir::guncellemeAnahtari()
{
    QString metin = Yapilandirma::gecerli().guncellemeAnahtari;
    if (metin.isEmpty())
        metin = QString::fromLatin1(kYerlesikAnahtar);
    const auto cozulen = QByteArray::fromBase64Encoding(metin.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return cozulen && cozulen.decoded.size() == kAcikAnahtarBoyu ? cozulen.decoded : QByteArray();
}

QString Tdosyaindir::yerelDosyaYolu()
{
    return YerelVeriKlasoru() + QLatin1Char('/') + kDosyaAdi;
}

// Example: 1572864 of 10485760 bytes gives 15,00 percent and 1,50/10,00 Mb in a Turkish locale;
// group separators are dropped, so 1200 Mb prints as 1200,00.
QString Tdosyaindir::ilerlemeMetni(qint64 alinan, qint64 boy, const QLocale& yerel)
{
    if (boy <= 0)
        return {};
    QLocale y = yerel;
    y.setNumberOptions(y.numberOptions() | QLocale::OmitGroupSeparator);
    constexpr double kMb = 1024.0 * 1024.0;
    const double yuzde = double(alinan) / double(boy) * 100.0;
    return QStringLiteral("Bilgi: %") + y.toString(yuzde, 'f', 2) + QStringLiteral("  İndirilen: ") +
           y.toString(double(alinan) / kMb, 'f', 2) + QLatin1Char('/') + y.toString(double(boy) / kMb, 'f', 2) +
           QStringLiteral(" Mb");
}

void Tdosyaindir::showEvent(QShowEvent* olay)
{
    QDialog::showEvent(olay);
    // Not every window system activates a new window; the download must start regardless.
    QTimer::singleShot(0, this, &Tdosyaindir::FormActivate);
}

// Every activation calls FormActivate; repeats do nothing because KurulumIndir returns once
// m_basladi is set.
void Tdosyaindir::changeEvent(QEvent* olay)
{
    QDialog::changeEvent(olay);
    if (olay->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void Tdosyaindir::FormActivate()
{
    KurulumIndir();
}

void Tdosyaindir::reject() {}

void Tdosyaindir::KurulumIndir()
{
    if (m_basladi)
        return;
    // Set before the version check, so a refused version is never retried by a later activation.
    m_basladi = true;

    // Equal versions are refused too: a server asking for 2 while kSurum is 2 gets the old-version
    // message.
    if (m_surum <= kSurum) {
        NetHTTPClient1RequestError(eskiSurumMesaji(m_surum));
        return;
    }
    const QString yol = yerelDosyaYolu();
    if (QFile::exists(yol))
        QFile::remove(yol); // a failure shows when the new file is saved

    m_cevap = istekGonder(m_adres, m_boySiniri);
    // The length is the announced one: at the end of an unannounced body the transfer reports
    // the received count as the total, which must not show as progress.
    connect(m_cevap, &QNetworkReply::downloadProgress, this, [this](qint64 alinan, qint64) {
        if (!m_cevap)
            return;
        bool sayi = false;
        const qint64 boy = m_cevap->header(QNetworkRequest::ContentLengthHeader).toLongLong(&sayi);
        // Only a parseable length within the limit updates the bar; an over-limit one is left to
        // denetle, which aborts the reply.
        if (sayi && boy <= m_boySiniri)
            NetHTTPClient1ReceiveData(boy, alinan);
    });
    connect(m_cevap, &QNetworkReply::finished, this, &Tdosyaindir::indirmeBitti);
}

// The transfer timeout counts inactivity, not total time. Redirects to a less safe scheme are not
// followed, and cookies and the cache are off, so every download comes from the network.
QNetworkReply* Tdosyaindir::istekGonder(const QString& adres, qint64 sinir)
{
    QNetworkRequest istek{QUrl(adres)};
    istek.setRawHeader("Accept", kAccept);
    istek.setRawHeader("Accept-Encoding", kAcceptEncoding);
    istek.setRawHeader("Accept-Language", kAcceptLanguage);
    istek.setRawHeader("User-Agent", kUserAgent);
    istek.setTransferTimeout(m_zamanAsimiMs);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    istek.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    istek.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    istek.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    istek.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* cevap = m_ag->get(istek);
    // A header change checks the status and announced length with nothing received yet; each
    // progress step also checks the received count.
    connect(cevap, &QNetworkReply::metaDataChanged, this, [this, cevap, sinir] { denetle(cevap, sinir, 0); });
    connect(cevap, &QNetworkReply::downloadProgress, this,
            [this, cevap, sinir](qint64 alinan, qint64) { denetle(cevap, sinir, alinan); });
    return cevap;
}

// Examples with the default limit: a 404 is refused, a 302 passes so the transfer can follow it, a
// 200 announcing 300 MB is refused before its body is read, and an unannounced body is refused
// once more than 256 MB has arrived.
void Tdosyaindir::denetle(QNetworkReply* cevap, qint64 sinir, qint64 alinan)
{
    // Once a reason is stored, later signals return at once, so the first reason is the one shown.
    if (!m_reddedilme.isEmpty() || cevap->isFinished())
        return;
    const QVariant durum = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A redirect is followed by the transfer itself; its own body is never kept.
    const int kod = durum.toInt();
    if (durum.isValid() && (kod < 200 || kod > 299) && !(kod >= 300 && kod <= 399)) {
        m_reddedilme = QStringLiteral("Sunucu kurulum dosyası yerine bir hata döndürdü (HTTP %1).").arg(kod);
    } else {
        bool sayi = false;
        const qint64 boy = cevap->header(QNetworkRequest::ContentLengthHeader).toLongLong(&sayi);
        if ((durum.isValid() && kod <= 299 && sayi && boy > sinir) || alinan > sinir)
            m_reddedilme = QStringLiteral("Sunucunun gönderdiği dosya izin verilen boyutu aşıyor.");
    }
    if (!m_reddedilme.isEmpty())
        cevap->abort();
}

bool Tdosyaindir::sonucAl(QNetworkReply* cevap, qint64 sinir, QByteArray& veri, QString& hata)
{
    // Released here first, so each return path below frees the reply.
    cevap->deleteLater();
    // Checked before the error state, because an aborted reply also reports an error and the
    // stored reason says why it was aborted.
    if (!m_reddedilme.isEmpty()) {
        hata = m_reddedilme;
        return false;
    }
    const int kod = cevap->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status from 300 up is named by its number; without a status, such as a failed connection,
    // the network error text is shown.
    if (cevap->error() != QNetworkReply::NoError || kod < 200 || kod > 299) {
        hata = kod >= 300 ? QStringLiteral("Sunucu kurulum dosyası yerine bir hata döndürdü (HTTP %1).").arg(kod)
                          : cevap->errorString();
        return false;
    }
    // Only an unencoded body is a program: a compressed one would be started as garbage.
    const QByteArray kodlama = cevap->rawHeader("Content-Encoding").trimmed().toLower();
    if (!kodlama.isEmpty() && kodlama != "identity") {
        hata = QStringLiteral("Sunucu dosyayı sıkıştırılmış gönderdi (%1), kurulum dosyası açılamadı.")
                   .arg(QString::fromLatin1(kodlama));
        return false;
    }
    // A body that came whole at once was never seen growing.
    if (cevap->bytesAvailable() > sinir) {
        hata = QStringLiteral("Sunucunun gönderdiği dosya izin verilen boyutu aşıyor.");
        return false;
    }
    veri = cevap->readAll();
    return true;
}

// The bar holds int values. Example: 3 GiB exceeds INT_MAX, so birim becomes 1024 and the maximum
// 3145728. qBound keeps the value within the bar.
void Tdosyaindir::NetHTTPClient1ReceiveData(qint64 boy, qint64 alinan)
{
    if (boy <= 0)
        return;
    bilgi->setText(ilerlemeMetni(alinan, boy, QLocale()));
    // The bar counts in int; very large files are counted in larger units.
    qint64 birim = 1;
    while (boy / birim > INT_MAX)
        birim *= 1024;
    ProgressBar1->setMaximum(int(boy / birim));
    ProgressBar1->setValue(int(qBound<qint64>(0, alinan, boy) / birim));
}

void Tdosyaindir::indirmeBitti()
{
    // Cleared before use, so a second finished signal or the destructor no longer touches this
    // reply; a null pointer means it was handled already.
    QNetworkReply* cevap = m_cevap;
    m_cevap = nullptr;
    if (!cevap)
        return;
    QString hata;
    if (!sonucAl(cevap, m_boySiniri, m_kurulum, hata)) {
        NetHTTPClient1RequestError(hata);
        return;
    }
    // The signature sits at the same address plus ".sig" and is limited to kImzaSiniri bytes.
    m_cevap = istekGonder(m_adres + QStringLiteral(".sig"), kImzaSiniri);
    connect(m_cevap, &QNetworkReply::finished, this, &Tdosyaindir::imzaBitti);
}

void Tdosyaindir::imzaBitti()
{
    QNetworkReply* cevap = m_cevap;
    m_cevap = nullptr;
    if (!cevap)
        return;
    QByteArray imzaMetni;
    QString hata;
    // The result is kept rather than acted on at once, so a missing key is reported before any
    // download error.
    const bool geldi = sonucAl(cevap, kImzaSiniri, imzaMetni, hata);
    const QByteArray anahtar = guncellemeAnahtari();
    const auto imza = QByteArray::fromBase64Encoding(imzaMetni.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    // Nothing unverified touches the disk as a program, let alone runs.
    if (anahtar.isEmpty()) {
        NetHTTPClient1RequestError(
            QStringLiteral("Güncellemeyi doğrulayacak imza anahtarı tanımlı değil; kurulum dosyası çalıştırılmadı."));
        return;
    }
    // The signed data is built by kurulumImzaVerisi from m_surum and the downloaded bytes, so the
    // signature must match both the program and the requested version.
    if (!geldi || !imza || !imzaDogrula(kurulumImzaVerisi(m_surum, m_kurulum), imza.decoded, anahtar)) {
        NetHTTPClient1RequestError(QStringLiteral("Kurulum dosyasının imzası doğrulanamadı; dosya çalıştırılmadı.") +
                                   (geldi ? QString() : QStringLiteral("\n") + hata));
        return;
    }

    const QString yol = yerelDosyaYolu();
    // QSaveFile replaces the file only on commit, so a failed or short write never leaves a
    // partial program at this path.
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(m_kurulum) != m_kurulum.size() || !dosya.commit()) {
        NetHTTPClient1RequestError(dosya.errorString());
        return;
    }
    // The bytes are no longer needed once they are on disk; clearing frees their memory.
    m_kurulum.clear();
    // The execute bits let the installer be started where the file system requires them.
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                   QFile::WriteUser | QFile::ExeUser);
    KurulumCalistir(yol);
}

void Tdosyaindir::NetHTTPClient1RequestError(const QString& hata)
{
    DuzMesaj(QStringLiteral("Hata Oluştu !\nHata: ") + hata, QMessageBox::Critical);
    bitir();
}

void Tdosyaindir::KurulumCalistir(const QString& yol)
{
    ProgramCalistir(yol, {QStringLiteral("/silent")});
    bitir();
}

void Tdosyaindir::bitir()
{
    // Set before ProgramiSonlandir, so Tgirisform::GuncellemeIndir can see it when a test's exit
    // hook returns instead of ending the process.
    m_surecBitirildi = true;
    ProgramiSonlandir(0);
    // Only reached when a test has taken over the process end: let a modal run return.
    QDialog::done(QDialog::Rejected);
}

} // namespace zelvar
