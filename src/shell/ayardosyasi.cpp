#include "ayardosyasi.h"

#include "platform/inimetni.h"
#include "platform/klasorler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelvar
{

namespace
{

const QString kBolum = QStringLiteral("kullanici");
const QString kIsim = QStringLiteral("isim");
const QString kSifre = QStringLiteral("sifre");
const QString kHatirla = QStringLiteral("hatırla");
const QString kKasaYok = QStringLiteral("anahtarlik-yok");

} // namespace

QString ayarDosyasiYolu()
{
    return AyarKlasoru() + QStringLiteral("/ayar.ini");
}

std::optional<GirisAyari> girisAyariOku(const QString& yol)
{
    if (!QFileInfo(yol).isFile())
        return std::nullopt;
    GirisAyari a;
    IniMetni ini;
    if (!ini.oku(yol))
        return a; // present but unreadable: the defaults
    a.hatirla = iniMantiksal(ini.deger(kBolum, kHatirla), true);
    a.isim = ini.deger(kBolum, kIsim);
    a.sifre = ini.deger(kBolum, kSifre);
    a.kasaYokBildirildi = iniMantiksal(ini.deger(kBolum, kKasaYok), false);
    return a;
}

bool girisAyariYaz(const GirisAyari& ayar, const QString& yol, QString* hata)
{
    IniMetni ini;
    ini.oku(yol); // a missing file starts empty
    ini.setDeger(kBolum, kIsim, ayar.isim);
    ini.setDeger(kBolum, kSifre, ayar.sifre);
    ini.setDeger(kBolum, kHatirla, ayar.hatirla ? QStringLiteral("1") : QStringLiteral("0"));
    if (ayar.kasaYokBildirildi)
        ini.setDeger(kBolum, kKasaYok, QStringLiteral("1"));
    // The file holds a password: the folder is closed to others before the file is written
    // (the new file is made beside it and renamed), and the file itself after.
    const QString klasor = QFileInfo(yol).absolutePath();
    QDir().mkpath(klasor);
    QFile::setPermissions(klasor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                      QFile::WriteUser | QFile::ExeUser);
    if (!ini.yaz(yol, hata))
        return false;
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    return true;
}

} // namespace zelvar
