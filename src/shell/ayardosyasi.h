#pragma once

// The small settings file of the sign-in window, ayar.ini: section [kullanici] with the keys
// isim, sifre and hatırla. It is written as plain UTF-8 text by hand, because the key
// "hatırla" has a non-ASCII letter that QSettings would write escaped (hat%U0131rla) and other
// INI readers would then not find.

#include <QString>

#include <optional>

namespace zelvar
{

// What the sign-in window remembers.
struct GirisAyari {
    QString isim;
    QString sifre;
    bool hatirla = true;
};

// AyarKlasoru() + "/ayar.ini".
QString ayarDosyasiYolu();

// The remembered values; empty when the file does not exist. A missing or unreadable key
// keeps its default (name and password empty, "Beni hatırla" checked).
std::optional<GirisAyari> girisAyariOku(const QString& yol = ayarDosyasiYolu());

// Writes the three keys, keeping whatever else the file holds.
bool girisAyariYaz(const GirisAyari& ayar, const QString& yol = ayarDosyasiYolu(), QString* hata = nullptr);

} // namespace zelvar
