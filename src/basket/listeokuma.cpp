/*
 * Turns a dealer's list, from clipboard text or from a file, into rows of cells that remember the
 * source line they came from, guesses which columns hold codes and quantities, and writes the
 * matching request. A file is recognised by its first bytes: a zip package goes to the xlsx
 * reader, an old .xls is refused, and anything else is decoded as text and split as CSV. The xlsx
 * reader finds the first sheet through the workbook and its relations, then reads cells with the
 * shared strings. Blank rows are skipped everywhere, and the size, row and column limits below
 * apply on each path.
 */
#include "listeokuma.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <unzip.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zelvar
{

namespace
{

// The file limit is checked against the size on disk before reading; the part limit bounds each
// unpacked package entry; rows past the row limit and cells past the column limit are dropped
// without a message.
constexpr qint64 kEnBuyukDosya = 50 * 1024 * 1024;  // a list file, as read from the disk
constexpr qint64 kEnBuyukParca = 200 * 1024 * 1024; // one part of a workbook, unpacked
constexpr int kEnFazlaSatir = 100000;
constexpr int kEnFazlaSutun = 200;

// Shared by every xlsx failure and by text files that turn out to be binary.
const QString kSayfaDegil =
    QStringLiteral("Seçilen dosya bir Excel çalışma sayfası (.xlsx) ya da CSV dosyası değil; okunamadı.");

// ---- text -----------------------------------------------------------------------------------

QChar ayracSec(const QString& metin)
{
    // A tab anywhere wins, even beyond the first 4000 characters.
    if (metin.contains(u'\t'))
        return u'\t';
    // The first lines decide: a semicolon there is a separator, not a character of a code.
    const QString bas = metin.left(4000);
    // A semicolon is preferred to a comma: "ABC,1;2" splits on ';'. With neither, a null separator
    // leaves each line as one cell.
    if (bas.contains(u';'))
        return u';';
    if (bas.contains(u','))
        return u',';
    return QChar();
}

// CSV as spreadsheets write it: a cell may be quoted, a quote inside doubled, and a quoted
// cell may hold the separator or a line break.
ListeTablosu ayristir(const QString& metin, QChar ayrac)
{
    ListeTablosu t;
    QStringList hucreler;
    QString hucre;
    bool tirnakta = false;
    bool tirnakliHucre = false;
    // satirNo counts physical lines, breaks inside quotes included; kayitNo is the line the
    // current record began on and becomes the row's number.
    int satirNo = 1;
    int kayitNo = 1;
    auto hucreBitir = [&] {
        // Quoted cells keep their spaces; unquoted ones are trimmed.
        hucreler.append(tirnakliHucre ? hucre : hucre.trimmed());
        hucre.clear();
        tirnakliHucre = false;
    };
    auto satirBitir = [&] {
        hucreBitir();
        // A blank record adds no row, but the line counting goes on, so later rows still carry
        // their true source line.
        const bool bos =
            std::all_of(hucreler.cbegin(), hucreler.cend(), [](const QString& h) { return h.trimmed().isEmpty(); });
        if (!bos && t.satirlar.size() < kEnFazlaSatir) {
            if (hucreler.size() > kEnFazlaSutun)
                hucreler = hucreler.mid(0, kEnFazlaSutun);
            t.satirlar.append({kayitNo, hucreler});
        }
        hucreler.clear();
    };
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin[i];
        if (tirnakta) {
            // Inside quotes a doubled quote gives one quote and a single one closes the quote;
            // characters after the close join the same cell, so "ab"c reads abc.
            if (c == u'"') {
                if (i + 1 < metin.size() && metin[i + 1] == u'"') {
                    hucre.append(u'"');
                    ++i;
                } else {
                    tirnakta = false;
                }
            } else {
                if (c == u'\n')
                    ++satirNo;
                hucre.append(c);
            }
            continue;
        }
        // A quote opens a quoted cell only at the start of a cell (whitespace before it is
        // dropped); elsewhere it is kept as text, so 12"x stays as written.
        if (c == u'"' && hucre.trimmed().isEmpty()) {
            hucre.clear();
            tirnakta = true;
            tirnakliHucre = true;
        } else if (!ayrac.isNull() && c == ayrac) {
            hucreBitir();
        } else if (c == u'\n' || c == u'\r') {
            // CR LF counts as one break and a lone CR as a break of its own.
            if (c == u'\r' && i + 1 < metin.size() && metin[i + 1] == u'\n')
                ++i;
            satirBitir();
            kayitNo = ++satirNo;
        } else {
            hucre.append(c);
        }
    }
    // Closes a last record that has no line break after it; text ending in a break adds no empty
    // row.
    if (!hucre.isEmpty() || !hucreler.isEmpty())
        satirBitir();
    return t;
}

// The Turkish Windows code page: Latin-1 but for 0x80-0x9F and six letters.
QString turkceKodSayfasindan(const QByteArray& b)
{
    // Replaces bytes 0x80 to 0x9F, indexed by the byte minus 0x80.
    static const char16_t ust[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0xFFFD, 0xFFFD,
                                     0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178};
    QString s;
    s.reserve(b.size());
    for (char ch : b) {
        const auto u = static_cast<unsigned char>(ch);
        char16_t k = u;
        // Every other byte keeps its own value as the code point, except the six bytes listed.
        if (u >= 0x80 && u < 0xA0)
            k = ust[u - 0x80];
        else if (u == 0xD0)
            k = u'Ğ';
        else if (u == 0xDD)
            k = u'İ';
        else if (u == 0xDE)
            k = u'Ş';
        else if (u == 0xF0)
            k = u'ğ';
        else if (u == 0xFD)
            k = u'ı';
        else if (u == 0xFE)
            k = u'ş';
        s.append(QChar(k));
    }
    return s;
}

QString metneCevir(const QByteArray& bayt)
{
    // A UTF-8 byte order mark is dropped before decoding.
    if (bayt.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bayt.mid(3));
    // Either UTF-16 byte order mark; the decoder takes the byte order from the mark.
    if (bayt.startsWith("\xFF\xFE") || bayt.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringDecoder::Utf16);
        return d(bayt);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8(bayt);
    // Any invalid UTF-8 sequence sends the whole text to the code page instead; plain ASCII is
    // valid UTF-8 and stays here.
    if (!utf8.hasError())
        return s;
    return turkceKodSayfasindan(bayt);
}

// ---- xlsx -----------------------------------------------------------------------------------

class ZipOkuyucu
{
public:
    // The path is passed in the local file name encoding; a null handle means the package could
    // not be opened, which acik reports.
    explicit ZipOkuyucu(const QString& yol) : m_z(unzOpen64(QFile::encodeName(yol).constData())) {}
    ~ZipOkuyucu()
    {
        if (m_z)
            unzClose(m_z);
    }
    ZipOkuyucu(const ZipOkuyucu&) = delete;
    ZipOkuyucu& operator=(const ZipOkuyucu&) = delete;
    bool acik() const { return m_z != nullptr; }

    // The unpacked bytes of a part; false when it is missing or larger than a list can be.
    bool oku(const QString& ad, QByteArray& veri)
    {
        veri.clear();
        // The last argument asks for an exact-case name match.
        if (unzLocateFile(m_z, ad.toUtf8().constData(), 1) != UNZ_OK)
            return false;
        unz_file_info64 bilgi{};
        // The declared size is checked first, and the read loop also stops once the data passes
        // the limit, in case the declaration is too small.
        if (unzGetCurrentFileInfo64(m_z, &bilgi, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            bilgi.uncompressed_size > quint64(kEnBuyukParca))
            return false;
        if (unzOpenCurrentFile(m_z) != UNZ_OK)
            return false;
        char tampon[64 * 1024];
        int n = 0;
        while ((n = unzReadCurrentFile(m_z, tampon, sizeof tampon)) > 0) {
            veri.append(tampon, n);
            if (veri.size() > kEnBuyukParca)
                break;
        }
        // n is 0 only when the entry was read to its end; a read error (negative n) or the stop at
        // the limit (positive n) makes the read fail.
        const bool tamam = unzCloseCurrentFile(m_z) == UNZ_OK && n == 0;
        return tamam && veri.size() <= kEnBuyukParca;
    }

private:
    unzFile m_z;
};

// "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml"; "/xl/worksheets/sheet1.xml" loses
// its leading slash.
QString goreliYol(const QString& hedef)
{
    // Targets are relative to xl/ or absolute within the package.
    if (hedef.startsWith(u'/'))
        return hedef.mid(1);
    return QStringLiteral("xl/") + hedef;
}

// The path of the first sheet, from the workbook and its relations.
QString ilkSayfa(ZipOkuyucu& zip)
{
    QByteArray kitap;
    if (!zip.oku(QStringLiteral("xl/workbook.xml"), kitap))
        return {};
    QString kimlik;
    QXmlStreamReader x(kitap);
    // Only the first sheet element is looked at; if it has no prefixed id the search ends there
    // rather than trying the next sheet.
    while (!x.atEnd() && kimlik.isEmpty()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != u"sheet")
            continue;
        // The relation id: "r:id" whatever the prefix is bound to.
        for (const QXmlStreamAttribute& a : x.attributes())
            if (a.name() == u"id" && !a.prefix().isEmpty())
                kimlik = a.value().toString();
        if (kimlik.isEmpty())
            return {};
    }
    if (kimlik.isEmpty())
        return {};
    QByteArray iliskiler;
    if (!zip.oku(QStringLiteral("xl/_rels/workbook.xml.rels"), iliskiler))
        return {};
    QXmlStreamReader r(iliskiler);
    while (!r.atEnd()) {
        r.readNext();
        // The relation whose Id matches the sheet's id gives the part path through its Target.
        if (r.isStartElement() && r.name() == u"Relationship" && r.attributes().value(QLatin1String("Id")) == kimlik)
            return goreliYol(r.attributes().value(QLatin1String("Target")).toString());
    }
    return {};
}

// The text of a string item (<si> or <is>), its runs included (rich text), phonetic hints
// left out; the reader ends on the item's end.
QString metinTopla(QXmlStreamReader& x)
{
    QString s;
    // Counts how deep the reader is inside phonetic elements; text met while it is above 0 is
    // skipped.
    int fonetik = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"rPh") {
                ++fonetik;
            } else if (x.name() == u"t") {
                // readElementText consumes the t element's end, so only rPh and item ends are ever
                // seen as end elements here.
                const QString t = x.readElementText(QXmlStreamReader::IncludeChildElements);
                if (fonetik == 0)
                    s += t;
            }
        } else if (x.isEndElement()) {
            // Stops on the item's own end, so the caller goes on from the next element.
            if (x.name() == u"rPh")
                --fonetik;
            else if (x.name() == u"si" || x.name() == u"is")
                break;
        }
    }
    return s;
}

QStringList paylasilanMetinler(ZipOkuyucu& zip)
{
    QStringList l;
    QByteArray veri;
    // Without the part the list stays empty, and cells of type s then read as empty.
    if (!zip.oku(QStringLiteral("xl/sharedStrings.xml"), veri))
        return l;
    QXmlStreamReader x(veri);
    while (!x.atEnd()) {
        x.readNext();
        // List position equals the shared-string index that cells of type s hold.
        if (x.isStartElement() && x.name() == u"si")
            l.append(metinTopla(x));
    }
    return l;
}

// "C12" -> column 2 (from 0); -1 when there is no column part.
int sutunNo(QStringView ref)
{
    // "C12" gives 3 - 1 = 2; "AA1" gives 1 * 26 + 1 = 27, so 26. Reading stops at the first
    // character that is not a letter.
    int n = 0;
    int i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        n = n * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : n - 1;
}

// A number cell as the user saw it: whole numbers without a fraction, so "5" and a barcode
// stay digits, others with the shortest text that reads back the same.
QString sayiMetni(const QString& v)
{
    bool tamam = false;
    const double d = v.toDouble(&tamam);
    // Text that is not a number comes back unchanged.
    if (!tamam)
        return v;
    // 5.0 gives "5" and 8690000000000 stays all digits; a fraction or a value of 1e15 or more uses
    // 15 significant digits, so 0.1 gives "0.1".
    if (std::abs(d) < 1e15 && d == std::floor(d))
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

} // namespace

int ListeTablosu::sutunSayisi() const
{
    // Rows may be of different lengths, so the widest one sets the count.
    int n = 0;
    for (const Satir& s : satirlar)
        n = std::max(n, int(s.hucreler.size()));
    return n;
}

ListeTablosu listeMetniOku(const QString& metin)
{
    return ayristir(metin, ayracSec(metin));
}

bool xlsxOku(const QString& yol, ListeTablosu& tablo, QString& hata)
{
    // The table is cleared first so every failure leaves it empty.
    tablo = {};
    ZipOkuyucu zip(yol);
    const QString sayfa = zip.acik() ? ilkSayfa(zip) : QString();
    QByteArray veri;
    if (sayfa.isEmpty() || !zip.oku(sayfa, veri)) {
        hata = kSayfaDegil;
        return false;
    }
    const QStringList paylasilan = paylasilanMetinler(zip);
    QXmlStreamReader x(veri);
    ListeTablosu::Satir satir;
    bool satirda = false;
    // A row without its own r attribute takes the number after the previous row.
    int sonSatir = 0;
    auto satirBitir = [&] {
        const bool bos = std::all_of(satir.hucreler.cbegin(), satir.hucreler.cend(),
                                     [](const QString& h) { return h.trimmed().isEmpty(); });
        if (!bos && tablo.satirlar.size() < kEnFazlaSatir)
            tablo.satirlar.append(satir);
        satir = {};
        satirda = false;
    };
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"row") {
            bool tamam = false;
            const int no = x.attributes().value(QLatin1String("r")).toInt(&tamam);
            satir.no = tamam ? no : sonSatir + 1;
            sonSatir = satir.no;
            satirda = true;
        } else if (x.isEndElement() && x.name() == u"row") {
            satirBitir();
        } else if (x.isStartElement() && x.name() == u"c" && satirda) {
            const QXmlStreamAttributes a = x.attributes();
            const QString tur = a.value(QLatin1String("t")).toString();
            // A cell without a column reference goes right after the cells already in the row.
            int sutun = sutunNo(a.value(QLatin1String("r")));
            if (sutun < 0)
                sutun = int(satir.hucreler.size());
            QString deger;
            QString v;
            bool vVar = false;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isEndElement() && x.name() == u"c")
                    break;
                // v holds the stored value; is holds an inline string, collected with its runs.
                if (x.isStartElement() && x.name() == u"v") {
                    v = x.readElementText();
                    vVar = true;
                } else if (x.isStartElement() && x.name() == u"is") {
                    deger = metinTopla(x);
                }
            }
            // Type s holds a shared-string index, and one out of range gives an empty cell; str
            // and e keep the text as stored; b shows "1" as DOĞRU and anything else as YANLIŞ;
            // other types with a value go through sayiMetni.
            if (tur == u"s") {
                bool tamam = false;
                const int i = v.toInt(&tamam);
                deger = tamam && i >= 0 && i < paylasilan.size() ? paylasilan[i] : QString();
            } else if (tur == u"str" || tur == u"e") {
                deger = v;
            } else if (tur == u"b") {
                deger = v == u"1" ? QStringLiteral("DOĞRU") : QStringLiteral("YANLIŞ");
            } else if (tur != u"inlineStr" && vVar) {
                deger = sayiMetni(v);
            }
            // Gaps are padded with empty cells, so cells in A and C give ["x", "", "y"]; columns
            // past the limit are dropped.
            if (sutun < kEnFazlaSutun) {
                while (satir.hucreler.size() <= sutun)
                    satir.hucreler.append(QString());
                satir.hucreler[sutun] = deger.trimmed();
            }
        }
    }
    // A truncated sheet keeps the rows completed before the cut; any other XML error discards the
    // table.
    if (x.hasError() && x.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        hata = kSayfaDegil;
        tablo = {};
        return false;
    }
    if (tablo.satirlar.isEmpty()) {
        hata = QStringLiteral("Dosyanın ilk sayfasında okunacak satır yok.");
        return false;
    }
    return true;
}

bool listeDosyasiOku(const QString& yol, ListeTablosu& tablo, QString& hata)
{
    tablo = {};
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        hata = QStringLiteral("Dosya açılamadı: %1").arg(QFileInfo(yol).fileName());
        return false;
    }
    // The size is checked before readAll, so an oversized file is never loaded.
    if (f.size() > kEnBuyukDosya) {
        hata = QStringLiteral("Dosya bir sipariş listesi için çok büyük (en fazla 50 MB).");
        return false;
    }
    // peek leaves the read position at the start for readAll below.
    const QByteArray bas = f.peek(8);
    // Any zip package takes the xlsx path; the file is closed first because the zip reader opens
    // it again by path.
    if (bas.startsWith("PK\x03\x04")) {
        f.close();
        return xlsxOku(yol, tablo, hata);
    }
    if (bas.startsWith("\xD0\xCF\x11\xE0")) {
        hata = QStringLiteral("Eski Excel biçimindeki (.xls) dosyalar okunamıyor; lütfen dosyayı Excel'de "
                              ".xlsx ya da .csv olarak kaydedip yeniden açın.");
        return false;
    }
    const QByteArray bayt = f.readAll();
    // Text files only: a byte 0 outside UTF-16 means some other kind of file.
    if (bayt.contains('\0') && !bayt.startsWith("\xFF\xFE") && !bayt.startsWith("\xFE\xFF")) {
        hata = kSayfaDegil;
        return false;
    }
    tablo = listeMetniOku(metneCevir(bayt));
    if (tablo.satirlar.isEmpty()) {
        hata = QStringLiteral("Dosyada okunacak satır yok.");
        return false;
    }
    return true;
}

// ---- columns --------------------------------------------------------------------------------

namespace
{

// A caption folded the Turkish way and run together: "Parça No" -> "parcano".
QString baslikAnahtari(const QString& s)
{
    QString k;
    // The caption is lowercased by Turkish rules before the folding; ı is folded to i, so either
    // form of the letter ends up as i. "PARÇA NO" gives "parcano".
    for (QChar c : QLocale(QLocale::Turkish).toLower(s)) {
        switch (c.unicode()) {
        case u'ç':
            c = u'c';
            break;
        case u'ğ':
            c = u'g';
            break;
        case u'ı':
            c = u'i';
            break;
        case u'ö':
            c = u'o';
            break;
        case u'ş':
            c = u's';
            break;
        case u'ü':
            c = u'u';
            break;
        default:
            break;
        }
        // Spaces, punctuation and symbols are dropped.
        if (c.isLetterOrNumber())
            k.append(c);
    }
    return k;
}

bool kodBasligi(const QString& k)
{
    static const char* const kelimeler[] = {"kod",  "barkod", "oem",    "parcano",  "partno",    "partnumber",
                                            "code", "sku",    "refno",  "referans", "reference", "malzemeno",
                                            "ean",  "stokno", "urunno", "mpn"};
    // Substring matching: "Ürün Kodu" gives "urunkodu", which contains "kod".
    for (const char* w : kelimeler)
        if (k.contains(QLatin1String(w)))
            return true;
    return false;
}

bool miktarBasligi(const QString& k)
{
    static const char* const kelimeler[] = {"adet", "miktar", "qty", "quantity", "sayi", "pcs", "adedi"};
    for (const char* w : kelimeler)
        if (k.contains(QLatin1String(w)))
            return true;
    return false;
}

// A whole number as a sheet may write it: "3", "3,0", "2,00", "2.00". More zeros ("1.000")
// read as thousands, so they are no quantity; the server refuses them the same way.
bool tamSayiMi(const QString& s)
{
    // Up to 7 digits, optionally followed by '.' or ',' and one or two zeros: "2,00" passes,
    // "1.000" and "12,50" do not.
    static const QRegularExpression tam(QStringLiteral("^[0-9]{1,7}(?:[.,]0{1,2})?$"));
    return tam.match(s).hasMatch();
}

// Any number a quantity cell may hold, whole or not ("1,5", "2.25").
bool sayiMi(const QString& s)
{
    // Up to 7 digits, optionally with '.' or ',' and one to three digits after: "1,5" and "1.000"
    // pass, "1.2345" does not.
    static const QRegularExpression sayi(QStringLiteral("^[0-9]{1,7}(?:[.,][0-9]{1,3})?$"));
    return sayi.match(s).hasMatch();
}

// A column is taken for quantities when at least this share of its filled cells are numbers
// and most of them whole: one "1,5" or a note among them does not drop the column, even on a
// short list; the server refuses those lines one by one. Prices ("12,50") are seldom whole.
constexpr int kMiktarPayiYuzde = 80;

} // namespace

SutunSecimi sutunlariTahminEt(const ListeTablosu& tablo)
{
    SutunSecimi s;
    const int n = tablo.sutunSayisi();
    if (tablo.satirlar.isEmpty() || n == 0)
        return s;
    const QStringList& ilk = tablo.satirlar.front().hucreler;
    for (int c = 0; c < ilk.size(); ++c) {
        const QString k = baslikAnahtari(ilk[c]);
        if (k.isEmpty())
            continue;
        // The quantity test runs first, so a caption matching both lists makes a quantity column;
        // for each role the leftmost matching column wins.
        if (s.miktar < 0 && miktarBasligi(k))
            s.miktar = c;
        else if (s.kod < 0 && kodBasligi(k))
            s.kod = c;
    }
    // A recognised caption marks the first row as a header, which the sampling below and
    // eslestirmeIstegi then skip.
    s.baslikVar = s.kod >= 0 || s.miktar >= 0;

    // The rest from the cells: the rightmost column of mostly whole numbers makes the
    // quantities, the first other column with something in it the codes.
    const int bas = s.baslikVar ? 1 : 0;
    // At most 50 rows after the header are sampled.
    const int son = std::min<int>(int(tablo.satirlar.size()), bas + 50);
    QList<int> dolu(n, 0), sayi(n, 0), tamSayi(n, 0);
    for (int r = bas; r < son; ++r) {
        const QStringList& h = tablo.satirlar[r].hucreler;
        for (int c = 0; c < h.size(); ++c) {
            if (h[c].trimmed().isEmpty())
                continue;
            ++dolu[c];
            sayi[c] += sayiMi(h[c].trimmed());
            tamSayi[c] += tamSayiMi(h[c].trimmed());
        }
    }
    // A single-column list gets no quantity column, so every line is later sent with quantity "1".
    if (s.miktar < 0 && n > 1) {
        // Scans from the right and never takes the code column.
        for (int c = n - 1; c >= 0; --c) {
            // Filled in at least half the sampled rows: out of 10 sampled rows, 5 filled cells are
            // enough.
            const bool cogunluk = dolu[c] * 2 >= son - bas; // not a side note on a few lines
            // With 10 filled cells, of which 8 are numbers and 5 whole: 800 >= 800 and 10 > 8, so
            // the column is taken.
            const bool sayilar = sayi[c] * 100 >= dolu[c] * kMiktarPayiYuzde && tamSayi[c] * 2 > sayi[c];
            if (c != s.kod && cogunluk && sayilar) {
                s.miktar = c;
                break;
            }
        }
    }
    if (s.kod < 0) {
        // The first other column with any filled cell in the sample; with none, kod stays -1.
        for (int c = 0; c < n; ++c) {
            if (c != s.miktar && dolu[c] > 0) {
                s.kod = c;
                break;
            }
        }
    }
    return s;
}

QString eslestirmeIstegi(const ListeTablosu& tablo, const SutunSecimi& secim)
{
    auto temiz = [](QString h) {
        // Tabs and line breaks inside a cell become spaces so each request line keeps exactly
        // three tab-separated fields.
        h.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
        return h.trimmed();
    };
    QString sonuc;
    for (qsizetype r = secim.baslikVar ? 1 : 0; r < tablo.satirlar.size(); ++r) {
        const ListeTablosu::Satir& s = tablo.satirlar[r];
        // A column of -1 or past the row's end gives an empty string through value.
        const QString kod = temiz(s.hucreler.value(secim.kod));
        const QString miktar = secim.miktar < 0 ? QStringLiteral("1") : temiz(s.hucreler.value(secim.miktar));
        // A line is skipped only when nothing usable is in it; a quantity without a code is still
        // sent.
        if (kod.isEmpty() && (secim.miktar < 0 || miktar.isEmpty()))
            continue;
        // Each line starts with the row's source line number.
        sonuc += QString::number(s.no) + u'\t' + kod + u'\t' + miktar + u'\n';
    }
    return sonuc;
}

} // namespace zelvar
