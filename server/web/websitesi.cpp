/*
 * Builds the site's pages and binds them to paths of an HttpSunucusu that runs on its own thread
 * with its own database connection. baslat starts the thread, moves a plain QObject onto it and,
 * blocking until done, opens the database, creates the server as that object's child, registers
 * the routes and starts listening. durdur deletes that object, and with it the server, on the same
 * thread, releases the database and joins the thread. Handlers therefore run on the web thread and
 * reach the database only through Ic::vt.
 */
#include "websitesi.h"

#include "httpsunucusu.h"
#include "is/resimler.h"
#include "platform/imza.h"

#include <QDateTime>
#include <QDebug>
#include <QThread>
#include <QUrlQuery>

namespace zelvar::web
{

namespace
{

using Yanit = HttpYanit;
// The statuses the handlers use, stored as HttpYanit::durum.
enum Durum { Ok = 200, BadRequest = 400, NotFound = 404, PayloadTooLarge = 413, InternalServerError = 500 };

// A limit for posted forms that applies on top of the server's govdeSiniri. A larger body gets a
// 413 HTML page rather than the server's plain-text one.
constexpr qsizetype kEnBuyukForm = 64 * 1024;

// Turns <, >, & and " into entities. Every value taken from a request goes through here before it
// is put into HTML.
QString kacis(const QString& s)
{
    return s.toHtmlEscaped();
}

// Only the title is escaped here, so govde must already be finished HTML. The styles are inline
// because the server's Content-Security-Policy allows inline styles and loads nothing from
// elsewhere.
QString sayfa(const QString& baslik, const QString& govde)
{
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"tr\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<title>%1 - Zelvar Otomotiv</title><style>"
               "body{font-family:'DejaVu Sans',Arial,sans-serif;margin:0;background:#f4f6f9;color:#1d2733}"
               "header{background:#004080;color:#fff;padding:18px 28px}header h1{margin:0;font-size:26px}"
               "header p{margin:4px 0 0;color:#ffc98a}main{max-width:780px;margin:24px auto;background:#fff;"
               "padding:24px 28px;border-radius:6px;box-shadow:0 1px 4px rgba(0,0,0,.12)}"
               "label{display:block;margin-top:12px;font-weight:bold}input,textarea{width:100%;box-sizing:border-box;"
               "padding:7px;border:1px solid #b8c2cc;border-radius:4px;font:inherit}"
               "button{margin-top:16px;background:#e67814;color:#fff;border:0;padding:10px 22px;border-radius:4px;"
               "font-weight:bold}table{border-collapse:collapse}td{padding:6px 12px;border-bottom:1px solid #e3e7eb}"
               ".not{color:#5d6b79;font-size:13px}.hata{color:#b00020;font-weight:bold}</style></head><body>"
               "<header><h1>ZELVAR OTOMOTİV</h1><p>Yedek parça bayi sipariş sistemi</p></header>"
               "<main><h2>%1</h2>%2</main></body></html>\n")
        .arg(kacis(baslik), govde);
}

Yanit html(const QString& icerik, Durum durum = Durum::Ok)
{
    return Yanit{durum, QByteArrayLiteral("text/html; charset=utf-8"), icerik.toUtf8(), {}};
}

Yanit ikili(const QByteArray& tur, const QByteArray& bayt, int durum = Durum::Ok)
{
    return Yanit{durum, tur, bayt, {}};
}

// Returns the fully decoded and trimmed value of one field. A missing field and a field of blanks
// both give an empty string.
QString formDegeri(const QUrlQuery& q, const char* ad)
{
    return q.queryItemValue(QString::fromLatin1(ad), QUrl::FullyDecoded).trimmed();
}

QString anaSayfa()
{
    return sayfa(QStringLiteral("Hoş geldiniz"),
                 QStringLiteral("<p>Zelvar Otomotiv, bayilerine 40'tan fazla ürün grubunda binlerce yedek parça "
                                "sunar. Siparişlerinizi Zelvar B2B programıyla verebilir, hesabınızı ve sipariş "
                                "durumlarınızı izleyebilirsiniz.</p><ul>"
                                "<li><a href=\"formmailgonder.aspx\">Bayi kayıt ve istek formu</a></li>"
                                "<li><a href=\"exe/ZelvarB2BSetup.exe\">Zelvar B2B kurulum programı</a></li></ul>"
                                "<p class=\"not\">Sanayi Sitesi 1. Blok No:3, Kağıthane / İstanbul · "
                                "siparis@zelvar.example · 0 850 000 00 00</p>"));
}

// Refills the fields from q, so after a 400 the visitor's entries come back. id, carino and
// kullanici arrive from the query or from the posted body and are carried along as hidden fields.
QString istekFormu(const QUrlQuery& q, const QString& hata)
{
    // The field name is used as the id, the name and the label's target.
    auto alan = [&](const char* ad, const QString& etiket, bool cokSatir = false) {
        const QString deger = kacis(formDegeri(q, ad));
        const QString a = QString::fromLatin1(ad);
        return cokSatir ? QStringLiteral("<label for=\"%1\">%2</label><textarea id=\"%1\" name=\"%1\" rows=\"4\">%3"
                                         "</textarea>")
                              .arg(a, etiket, deger)
                        : QStringLiteral("<label for=\"%1\">%2</label><input id=\"%1\" name=\"%1\" value=\"%3\">")
                              .arg(a, etiket, deger);
    };
    QString govde;
    if (!hata.isEmpty())
        govde += QStringLiteral("<p class=\"hata\">%1</p>").arg(kacis(hata));
    govde += QStringLiteral("<p>Bu bilgisayar sistemimizde kayıtlı değil. Bayi kaydı ya da yeni bilgisayar tanımı "
                            "için formu doldurunuz; en kısa sürede size dönüş yapacağız.</p>"
                            "<form method=\"post\" action=\"formmailgonder.aspx\">"
                            "<input type=\"hidden\" name=\"id\" value=\"%1\">"
                            "<input type=\"hidden\" name=\"carino\" value=\"%2\">"
                            "<input type=\"hidden\" name=\"kullanici\" value=\"%3\">"
                            "<p class=\"not\">Bilgisayar kimliği: %1</p>")
                 .arg(kacis(formDegeri(q, "id")), kacis(formDegeri(q, "carino")), kacis(formDegeri(q, "kullanici")));
    govde += alan("firma", QStringLiteral("Firma adı"));
    govde += alan("yetkili", QStringLiteral("Yetkili"));
    govde += alan("telefon", QStringLiteral("Telefon"));
    govde += alan("mail", QStringLiteral("E-posta"));
    govde += alan("sehir", QStringLiteral("Şehir"));
    govde += alan("mesaj", QStringLiteral("Mesajınız"), true);
    govde += QStringLiteral("<button type=\"submit\">Gönder</button></form>");
    return sayfa(QStringLiteral("Bayi İstek Formu"), govde);
}

} // namespace

// istenen is the requested port and verilen is the one actually bound. They differ when 0 is
// requested, and verilen stays 0 if listening failed.
struct WebSitesi::Ic {
    veri::VeritabaniAyari vtAyari;
    QHostAddress adres;
    quint16 istenen = 0;
    quint16 verilen = 0;
    HttpAyarlari httpAyarlari;
    QByteArray kurulum;
    QByteArray kurulumImzasi;
    QThread thread;
    QObject* nesne = nullptr;
    HttpSunucusu* sunucu = nullptr;
    std::unique_ptr<veri::Veritabani> vt;
    bool calisiyor = false;

    Yanit istekKaydet(const HttpIstek& r);
    Yanit resim(const HttpIstek& r);
    void yollar();
};

// Checks four required fields in a fixed order and reports only the first empty one, then stores
// the request.
Yanit WebSitesi::Ic::istekKaydet(const HttpIstek& r)
{
    const QByteArray& govde = r.govde;
    if (govde.size() > kEnBuyukForm)
        return html(sayfa(QStringLiteral("Hata"), QStringLiteral("<p class=\"hata\">Form çok büyük.</p>")),
                    Durum::PayloadTooLarge);
    // Form encoding writes blanks as "+"; a real "+" arrives as %2B.
    QByteArray metin = govde;
    // For example, "a+b%2Bc" becomes "a b%2Bc" here and "a b+c" after formDegeri decodes it.
    metin.replace('+', ' ');
    // QUrlQuery only splits on & and =; the %-escapes are decoded later, in formDegeri.
    const QUrlQuery q(QString::fromUtf8(metin));
    const QString firma = formDegeri(q, "firma");
    const QString yetkili = formDegeri(q, "yetkili");
    const QString telefon = formDegeri(q, "telefon");
    const QString mail = formDegeri(q, "mail");
    QString eksik;
    if (firma.isEmpty())
        eksik = QStringLiteral("Firma adı boş olamaz.");
    else if (yetkili.isEmpty())
        eksik = QStringLiteral("Yetkili boş olamaz.");
    else if (telefon.isEmpty())
        eksik = QStringLiteral("Telefon boş olamaz.");
    else if (mail.isEmpty())
        eksik = QStringLiteral("E-posta boş olamaz.");
    // The form comes back with the message and the visitor's values, with status 400.
    if (!eksik.isEmpty())
        return html(istekFormu(q, eksik), Durum::BadRequest);
    try {
        // onayla is only reached when the insert succeeds; an exception skips it.
        veri::YazmaIslemi islem(*vt);
        // Each value is cut to a fixed length before it is stored; the message, for example, is
        // cut to 4000 characters. The time stored is the server's local time in ISO form.
        veri::Sorgu(*vt, QStringLiteral("INSERT INTO istek_formu (tarih, bilgisayarid, carino, kullanici, firma, "
                                        "yetkili, telefon, mail, sehir, mesaj) VALUES (?,?,?,?,?,?,?,?,?,?)"))
            .calistir(QDateTime::currentDateTime().toString(Qt::ISODate), formDegeri(q, "id").left(200),
                      formDegeri(q, "carino").left(20), formDegeri(q, "kullanici").left(100), firma.left(200),
                      yetkili.left(200), telefon.left(50), mail.left(200), formDegeri(q, "sehir").left(100),
                      formDegeri(q, "mesaj").left(4000));
        islem.onayla();
    } catch (const std::exception& e) {
        // The database error goes only to the log; the visitor sees a general message.
        qWarning().noquote() << QStringLiteral("web: istek formu kaydedilemedi: %1").arg(QString::fromUtf8(e.what()));
        return html(sayfa(QStringLiteral("Hata"),
                          QStringLiteral("<p class=\"hata\">İsteğiniz kaydedilemedi; lütfen daha sonra yeniden "
                                         "deneyin.</p>")),
                    Durum::InternalServerError);
    }
    return html(
        sayfa(QStringLiteral("Teşekkürler"),
              QStringLiteral("<p>İsteğiniz alındı, %1. En kısa sürede size dönüş yapacağız.</p>").arg(kacis(yetkili))));
}

// Only a positive integer id reaches the database. A missing, non-numeric or non-positive id gives
// 404, as does an empty picture; a database error gives 500 with no body.
Yanit WebSitesi::Ic::resim(const HttpIstek& r)
{
    bool sayi = false;
    const int id = r.sorgu.queryItemValue(QStringLiteral("id")).toInt(&sayi);
    QByteArray bayt;
    if (sayi && id > 0) {
        try {
            bayt = is::parcaResmiVer(*vt, id);
        } catch (const std::exception&) {
            return ikili(QByteArray(), QByteArray(), Durum::InternalServerError);
        }
    }
    if (bayt.isEmpty())
        return ikili(QByteArrayLiteral("image/jpeg"), QByteArray(), Durum::NotFound);
    return ikili(QByteArrayLiteral("image/jpeg"), bayt);
}

// Must run after sunucu is created. Handlers that capture this use the Ic, which outlives the
// server because durdur deletes the server first.
void WebSitesi::Ic::yollar()
{
    sunucu->yolEkle(QStringLiteral("/"), [](const HttpIstek&) { return html(anaSayfa()); });
    // POST stores the form. Any other method the server lets through (GET or HEAD) shows it filled
    // from the query.
    sunucu->yolEkle(QStringLiteral("/formmailgonder.aspx"), [this](const HttpIstek& r) {
        if (r.yontem == "POST")
            return istekKaydet(r);
        return html(istekFormu(r.sorgu, QString()));
    });
    sunucu->yolEkle(QStringLiteral("/resimgoster.ashx"), [this](const HttpIstek& r) { return resim(r); });
    // Shows only values passed in the query. Nothing is read from the database, and the input and
    // button are disabled.
    sunucu->yolEkle(QStringLiteral("/kelvorkart.html"), [](const HttpIstek& r) {
        const QUrlQuery& q = r.sorgu;
        const QString govde =
            QStringLiteral("<table><tr><td>Cari No</td><td id=\"carino\">%1</td></tr>"
                           "<tr><td>Şube</td><td id=\"sube\">%2</td></tr>"
                           "<tr><td>Firma</td><td id=\"firmasi\">%3</td></tr>"
                           "<tr><td>Bakiye</td><td id=\"bakiye\">%4 TL</td></tr></table>"
                           "<form><label>Kart numarası</label><input disabled "
                           "placeholder=\"Deneme ortamı: kart bilgisi alınmaz\"><button disabled>Öde</button></form>"
                           "<p class=\"not\">Bu sayfa deneme ortamına aittir; ödeme alınmaz.</p>")
                .arg(kacis(formDegeri(q, "carino")), kacis(formDegeri(q, "sube")), kacis(formDegeri(q, "firmasi")),
                     kacis(formDegeri(q, "bakiye")));
        return html(sayfa(QStringLiteral("Kredi Kartı ile Ödeme"), govde));
    });
    sunucu->yolEkle(QStringLiteral("/exe/ZelvarB2BSetup.exe"), [this](const HttpIstek&) {
        Yanit y = ikili(QByteArrayLiteral("application/octet-stream"), kurulum);
        // Content-Disposition makes browsers save the file rather than display it.
        y.basliklar.append(
            {QByteArrayLiteral("Content-Disposition"), QByteArrayLiteral("attachment; filename=ZelvarB2BSetup.exe")});
        return y;
    });
    // The detached Ed25519 signature of the setup program, base64.
    sunucu->yolEkle(QStringLiteral("/exe/ZelvarB2BSetup.exe.sig"), [this](const HttpIstek&) {
        // When no key was given, this path answers 404 rather than an empty signature.
        if (kurulumImzasi.isEmpty())
            return ikili(QByteArrayLiteral("text/plain"), QByteArray(), Durum::NotFound);
        return ikili(QByteArrayLiteral("text/plain"), kurulumImzasi.toBase64() + '\n');
    });
}

// The constructor's signature is computed from these bytes together with surum, so changing the
// script changes the signature.
QByteArray WebSitesi::kurulumProgrami()
{
    return QByteArrayLiteral("#!/bin/sh\n"
                             "# Zelvar B2B kurulum programi (deneme sunucusu). \"/silent\" ile calistirildiginda\n"
                             "# yaninda ZelvarB2BSetup.kuruldu dosyasini yazar.\n"
                             "dizin=$(cd \"$(dirname \"$0\")\" && pwd)\n"
                             "if [ \"$1\" = \"/silent\" ]; then\n"
                             "    printf 'ZelvarB2BSetup %s\\n' \"$*\" > \"$dizin/ZelvarB2BSetup.kuruldu\"\n"
                             "fi\n"
                             "exit 0\n");
}

// Does no network or database work. When a key is given, the signature is computed once here, so
// every request serves the same bytes.
WebSitesi::WebSitesi(const veri::VeritabaniAyari& vt, QHostAddress adres, quint16 port, HttpAyarlari ayarlar,
                     const QByteArray& imzaAnahtari, int surum)
    : d(std::make_unique<Ic>())
{
    d->vtAyari = vt;
    d->adres = std::move(adres);
    d->istenen = port;
    d->httpAyarlari = std::move(ayarlar);
    d->kurulum = kurulumProgrami();
    if (!imzaAnahtari.isEmpty())
        d->kurulumImzasi = imzala(kurulumImzaVerisi(surum, d->kurulum), imzaAnahtari);
    d->thread.setObjectName(QStringLiteral("web"));
}

WebSitesi::~WebSitesi()
{
    durdur();
}

// Blocks the caller until the web thread has opened the database and tried to listen. With
// BlockingQueuedConnection, calling this from d->thread itself would deadlock.
bool WebSitesi::baslat(QString* hata)
{
    d->thread.start();
    d->nesne = new QObject;
    d->nesne->moveToThread(&d->thread);
    bool tamam = false;
    QString neden;
    // The lambda captures tamam, neden and d by reference; this works only because the call blocks
    // until the lambda has finished.
    QMetaObject::invokeMethod(
        d->nesne,
        [&] {
            try {
                d->vt = std::make_unique<veri::Veritabani>(d->vtAyari, QStringLiteral("web"));
            } catch (const std::exception& e) {
                neden = QString::fromUtf8(e.what());
                return;
            }
            // The server is a child of nesne, so deleting nesne in durdur removes it too.
            d->sunucu = new HttpSunucusu(d->httpAyarlari, d->nesne);
            d->yollar();
            if (d->sunucu->listen(d->adres, d->istenen))
                d->verilen = d->sunucu->serverPort();
            // A failed listen leaves verilen at 0, which is also what port() then returns.
            if (d->verilen == 0)
                neden = QStringLiteral("%1:%2 dinlenemiyor").arg(d->adres.toString()).arg(d->istenen);
            else
                tamam = true;
        },
        Qt::BlockingQueuedConnection);
    // Set even on failure, so the durdur below still deletes nesne and joins the thread.
    d->calisiyor = true;
    if (!tamam) {
        durdur();
        if (hata)
            *hata = neden;
    }
    return tamam;
}

// Later calls return at once because calisiyor is cleared. Deletion runs on the web thread, where
// the server and its sockets live, before the thread is stopped and joined.
void WebSitesi::durdur()
{
    if (!d->calisiyor)
        return;
    d->calisiyor = false;
    QMetaObject::invokeMethod(
        d->nesne,
        [this] {
            delete d->nesne; // with the server
            d->nesne = nullptr;
            d->sunucu = nullptr;
            d->vt.reset();
        },
        Qt::BlockingQueuedConnection);
    d->thread.quit();
    d->thread.wait();
}

// Stays 0 until baslat succeeds.
quint16 WebSitesi::port() const
{
    return d->verilen;
}

} // namespace zelvar::web
