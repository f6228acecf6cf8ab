// Sign-in: what the server tells a workstation before it signs in, and the sign-in itself,
// which checks workstation, name and password here and opens a session.

#include "girisfreni.h"
#include "guvenlik/olaygunlugu.h"
#include "ortak.h"
#include "oturum.h"
#include "veri/parola.h"

namespace zelvar::is
{

namespace
{

// Only whether the workstation is known and which program version is expected: nothing
// about its user, so that knowing a workstation's identifier gives nothing away.
void buyukGetir(IstekBaglami& b)
{
    const QString idsi = b.metin(0);
    TSonucBilgisi k;
    k.setBILGISAYARID(idsi);
    k.setMusteriTipi(0);
    k.setVersion(b.kaynak<IsKaynagi>().ayarlar.istemciSurumu);
    Sorgu q(vt(b), QStringLiteral("SELECT 1 FROM istasyon WHERE bilgisayarid = ?"));
    q.calistir(idsi);
    k.setVarmi(q.sonraki());
    b.kayitDon(k);
}

// A refused sign-in: no record, no token. The answer is the same whatever was wrong.
void reddet(IstekBaglami& b, qint64 bekleme, const GuvenlikAyarlari& g)
{
    b.cevabiBeklet(int(std::min<qint64>(bekleme, g.bekletmeTavanMs)));
    b.nesneYokDon();
    b.metinCiktisi(QString());
}

void girisYap(IstekBaglami& b)
{
    IsKaynagi& kaynak = b.kaynak<IsKaynagi>();
    const GuvenlikAyarlari& g = kaynak.ayarlar.guvenlik;
    Veritabani& db = kaynak.vt;
    const QString idsi = metinDenetle(b.metin(0), 200, QStringLiteral("Bilgisayar kimliği"));
    const QString adi = metinDenetle(b.metin(1), 200, QStringLiteral("Kullanıcı adı"));
    const QString sifre = metinDenetle(b.metin(2), 200, QStringLiteral("Şifre"));
    const qint64 simdi = kaynak.ayarlar.simdi();

    GirisFreni fren(db, g);
    const QString istasyon = GirisFreni::istasyonAnahtari(idsi);
    const QString adres = GirisFreni::adresAnahtari(b.karsiAdres());
    auto olay = [&](const QString& ne, const QString& sonuc, const QString& ayrinti = {}) {
        guvenlik::olayYaz({ne, sonuc, adi, idsi, b.karsiAdres(), ayrinti});
    };
    // While locked the password is not even looked at, so guessing in parallel gains nothing.
    const GirisFreni::Deneme deneme = fren.basla(GirisFreni::girisAnahtarlari(idsi, b.karsiAdres(), g), simdi);
    if (!deneme.izin) {
        olay(QStringLiteral("brake"), QStringLiteral("refused"),
             QStringLiteral("locked for %1 ms").arg(deneme.bekleme));
        reddet(b, deneme.bekleme, g);
        return;
    }

    Sorgu q(db, QStringLiteral("SELECT u.sirano, u.adi, u.sifre, u.aktif, u.tip, u.mail, c.carino, c.carikod, "
                               "c.cariadi, t.saticino, t.adi, t.telefon, t.mail "
                               "FROM istasyon i JOIN kullanici u ON u.sirano = i.kullanici "
                               "JOIN cari c ON c.carino = u.carino JOIN satici t ON t.saticino = c.saticino "
                               "WHERE i.bilgisayarid = ?"));
    q.calistir(idsi);
    const bool var = q.sonraki();
    const QString ozet = var ? q.metin(2) : QString();
    // Names compare exactly, passwords through their hash; a wrong name costs the same time
    // as a wrong password.
    bool dogru = false;
    if (var && q.metin(1) == adi)
        dogru = veri::parolaDogrumu(ozet, sifre);
    else
        veri::bosunaDogrula(sifre);
    if (!dogru) {
        q.ham().finish();
        olay(QStringLiteral("sign-in"), QStringLiteral("refused"),
             deneme.bekleme > 0 ? QStringLiteral("brake engaged for %1 ms").arg(deneme.bekleme) : QString());
        reddet(b, deneme.bekleme, g);
        return;
    }

    TSonucBilgisi k;
    k.setBILGISAYARID(idsi);
    k.setVarmi(true);
    k.setVersion(kaynak.ayarlar.istemciSurumu);
    k.setSirano(q.tamsayi(0));
    k.setADI(q.metin(1));
    k.setAKTIF(q.tamsayi(3));
    k.setMusteriTipi(q.tamsayi(4));
    k.setKullanicimail(q.metin(5));
    k.setCARINO(q.tamsayi(6));
    k.setcarikod(q.metin(7));
    k.setCariAdi(q.metin(8));
    k.setSaticiNo(q.tamsayi(9));
    k.setSaticiAdi(q.metin(10));
    k.setSaticiTelefon(q.metin(11));
    k.setSaticiMail(q.metin(12));
    q.ham().finish();

    fren.basarili(istasyon, adres, GirisFreni::istasyonAdresAnahtari(idsi, b.karsiAdres()));
    QString kayitliOzet = ozet;
    if (veri::yenidenOzetlenmeli(ozet)) {
        kayitliOzet = veri::parolaOzeti(sifre);
        Sorgu(db, QStringLiteral("UPDATE kullanici SET sifre = ? WHERE sirano = ?")).calistir(kayitliOzet, k.Sirano());
    }
    // An account that may not sign in gets its record, so the client keeps its order (save the
    // settings, then refuse), but no session.
    const QString anahtar =
        k.AKTIF() == 1 ? oturumYaz(db, k.Sirano(), idsi, kayitliOzet, simdi, g.oturumBostaMs) : QString();
    olay(QStringLiteral("sign-in"), anahtar.isEmpty() ? QStringLiteral("inactive") : QStringLiteral("ok"));
    b.kayitDon(k);
    b.metinCiktisi(anahtar);
}

// The program ends: its session ends with it, not hours later.
void oturumuKapat(IstekBaglami& b)
{
    b.tamsayiDon(oturumKapat(vt(b), b.oturumAnahtari(), b.karsiAdres()) ? 1 : 0);
}

} // namespace

void girisIsleriniKaydet(rpc::Dagitici& d)
{
    d.kaydet("BuyukGetir", buyukGetir);
    d.kaydet("OturumAc", girisYap);
    d.kaydet("OturumKapat", oturumuKapat);
}

} // namespace zelvar::is
