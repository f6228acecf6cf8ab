/*
 * Keeps an INI file as its list of lines and edits that list in place. Reading strips a UTF-8
 * byte-order mark and line endings. bul finds the first section with the given name and, within
 * it, the first line holding the key. Lookups and writes both go through bul, and a write replaces
 * or inserts exactly one line. yaz then writes the lines back, each ended by '\n'.
 */
#include "inimetni.h"

#include <QFile>
#include <QSaveFile>

namespace zelvar
{

namespace
{

// Takes a trimmed line, so an all-blank line is already empty here.
bool yorumMu(QStringView satir)
{
    return satir.isEmpty() || satir.startsWith(QLatin1Char(';')) || satir.startsWith(QLatin1Char('#'));
}

// "[ad]" -> ad; a line that is no section header gives a null text.
QString bolumAdi(QStringView satir)
{
    if (!satir.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype son = satir.lastIndexOf(QLatin1Char(']'));
    // For "[]" the ']' is at 1, which still counts as a header. A line like "[abc" gives -1 and is
    // not a header.
    if (son < 1)
        return {};
    QString ad = satir.mid(1, son - 1).trimmed().toString();
    // An empty name such as "[ ]" must stay non-null, or bul would take the header for a key line.
    if (ad.isNull())
        ad = QString(QLatin1String(""));
    return ad;
}

bool anahtarDegerAyir(QStringView satir, QStringView& anahtar, QStringView& deger)
{
    const qsizetype esit = satir.indexOf(QLatin1Char('='));
    // No '=' at all (-1), or a line starting with '=' (0), is not a key line.
    if (esit <= 0)
        return false;
    anahtar = satir.left(esit).trimmed();
    deger = satir.mid(esit + 1).trimmed();
    return !anahtar.isEmpty();
}

QString tirnakAc(QStringView deger)
{
    if (deger.size() >= 2 && deger.startsWith(QLatin1Char('"')) && deger.endsWith(QLatin1Char('"')))
        return deger.mid(1, deger.size() - 2).toString();
    return deger.toString();
}

QString tirnakla(QString deger)
{
    deger.replace(QLatin1String("\r\n"), QLatin1String(" "));
    deger.replace(QLatin1Char('\r'), QLatin1Char(' '));
    deger.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Quotes only what reading would otherwise change. A leading '"' is quoted too, so a value
    // `"x"` is written as `""x""` and tirnakAc gives back `"x"`.
    const bool gerekli =
        !deger.isEmpty() && (deger.front().isSpace() || deger.back().isSpace() || deger.startsWith(QLatin1Char('"')) ||
                             deger.contains(QLatin1Char(';')) || deger.contains(QLatin1Char('#')));
    return gerekli ? QLatin1Char('"') + deger + QLatin1Char('"') : deger;
}

bool ayniAd(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool IniMetni::oku(const QString& yol)
{
    // Cleared first, so a failed read leaves an empty text rather than the previous one.
    m_satirlar.clear();
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray veri = f.readAll();
    if (veri.startsWith("\xEF\xBB\xBF"))
        veri.remove(0, 3);
    setMetin(QString::fromUtf8(veri));
    return true;
}

void IniMetni::setMetin(const QString& metin)
{
    // Example: "a\r\nb\r\n" splits into "a\r", "b\r" and "", which become "a" and "b". An empty
    // text ends as no lines at all.
    m_satirlar = metin.split(QLatin1Char('\n'));
    for (QString& s : m_satirlar) {
        if (s.endsWith(QLatin1Char('\r')))
            s.chop(1);
    }
    // A final line break leaves one empty piece that is no line of its own.
    if (!m_satirlar.isEmpty() && m_satirlar.back().isEmpty())
        m_satirlar.removeLast();
}

QString IniMetni::metin() const
{
    QString s;
    // Every line gets its own '\n', so metin() of what setMetin read ends with one line break, and
    // an empty list gives an empty text.
    for (const QString& satir : m_satirlar) {
        s += satir;
        s += QLatin1Char('\n');
    }
    return s;
}

IniMetni::Konum IniMetni::bul(QStringView bolum, QStringView anahtar) const
{
    Konum k;
    bool icinde = false;
    for (int i = 0; i < m_satirlar.size(); ++i) {
        const QStringView satir = QStringView(m_satirlar[i]).trimmed();
        if (const QString ad = bolumAdi(satir); !ad.isNull()) {
            // Any later header ends the found section. A second section of the same name is never
            // searched.
            if (icinde)
                break; // only the first section of that name counts
            if (ayniAd(ad, bolum)) {
                icinde = true;
                k.bolumSatiri = i;
                k.bolumSonu = i + 1;
            }
            continue;
        }
        if (!icinde || yorumMu(satir))
            continue;
        QStringView a;
        QStringView d;
        if (!anahtarDegerAyir(satir, a, d))
            continue;
        // bolumSonu follows the last key line only. For "[a]", "x=1", "; c" it is 2, so a new key
        // goes before the trailing comment and blank lines.
        k.bolumSonu = i + 1;
        // With a duplicated key the first line wins, for reading and for replacing.
        if (k.anahtarSatiri < 0 && ayniAd(a, anahtar))
            k.anahtarSatiri = i;
    }
    return k;
}

bool IniMetni::varMi(QStringView bolum, QStringView anahtar) const
{
    return bul(bolum, anahtar).anahtarSatiri >= 0;
}

QString IniMetni::deger(QStringView bolum, QStringView anahtar, const QString& varsayilan) const
{
    const Konum k = bul(bolum, anahtar);
    if (k.anahtarSatiri < 0)
        return varsayilan;
    QStringView a;
    QStringView d;
    // Cannot fail: bul accepted this same trimmed line.
    anahtarDegerAyir(QStringView(m_satirlar[k.anahtarSatiri]).trimmed(), a, d);
    return tirnakAc(d);
}

void IniMetni::setDeger(QStringView bolum, QStringView anahtar, const QString& deger)
{
    const QString satir = anahtar.toString() + QLatin1Char('=') + tirnakla(deger);
    const Konum k = bul(bolum, anahtar);
    if (k.anahtarSatiri >= 0) {
        // The whole line is rebuilt with the caller's spelling of the key, so a comment after the
        // value on that line is lost.
        m_satirlar[k.anahtarSatiri] = satir;
    } else if (k.bolumSatiri >= 0) {
        m_satirlar.insert(k.bolumSonu, satir);
    } else {
        // A blank line separates the new section from non-blank text before it.
        if (!m_satirlar.isEmpty() && !m_satirlar.back().trimmed().isEmpty())
            m_satirlar << QString();
        m_satirlar << QLatin1Char('[') + bolum.toString() + QLatin1Char(']') << satir;
    }
}

bool IniMetni::yaz(const QString& yol, QString* hata) const
{
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) {
        if (hata)
            *hata = f.errorString();
        return false;
    }
    // QSaveFile writes to a temporary file and only commit() puts it in place, so a failed write
    // leaves the old file untouched.
    f.write(metin().toUtf8());
    if (!f.commit()) {
        if (hata)
            *hata = f.errorString();
        return false;
    }
    return true;
}

bool iniMantiksal(const QString& metin, bool varsayilan)
{
    const QString t = metin.trimmed();
    bool sayi = false;
    // Numbers come first: " 2 " is true, "0" false, and "yes" falls through to varsayilan.
    const qlonglong n = t.toLongLong(&sayi);
    if (sayi)
        return n != 0;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return varsayilan;
}

} // namespace zelvar
