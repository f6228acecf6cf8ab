/*
 * Writes the visible rows and columns of an Izgara to an .xlsx workbook through libxlsxwriter, and
 * asks the user for the file name. ExcelKaydet builds its column list in the header's visual order
 * and writes a bold, frozen header row. It then writes each visible row by its table row and field
 * type, keeping the first library error. The workbook goes to a dot-named temporary file beside
 * the target, renamed over it only after a successful close; a failure after the workbook is
 * created removes that file and reports through `hata`.
 */
#include "widgets/excel.h"

#include "remote/sayibicimi.h"
#include "widgets/diyalog.h"
#include "widgets/dosyapenceresi.h"
#include "widgets/izgara.h"
#include "widgets/mesaj.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QUuid>

#include <locale.h>
#include <xlsxwriter.h>

#include <clocale>
#include <filesystem>
#include <memory>
#include <system_error>

namespace zelvar
{

namespace
{

// Limits of the file format.
constexpr int kEnCokSatir = 1048576;
constexpr int kEnCokSutun = 16384;
// This length is counted in UTF-16 code units, as QString counts them.
constexpr qsizetype kEnUzunMetin = 32767;

// Lets unique_ptr close a workbook on every early return. The close result is ignored here; the
// success path releases the pointer and checks the result itself.
struct KitapSilici {
    void operator()(lxw_workbook* k) const
    {
        // Closing is the only way to release a workbook; its result is read where it matters.
        if (k)
            workbook_close(k);
    }
};

// Text as the format stores it: characters XML cannot carry are left out (a sheet with them
// would not open), and the length is cut to what a cell holds.
QByteArray hucreMetni(const QString& s)
{
    QString t;
    t.reserve(s.size());
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        // Tab, line feed and carriage return are kept; every other code below 0x20 is dropped, as
        // are U+FFFE and U+FFFF.
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        t.append(c);
    }
    if (t.size() > kEnUzunMetin) {
        t.truncate(kEnUzunMetin);
        // Cutting at exactly kEnUzunMetin can split a surrogate pair; the lone high half is
        // dropped so the UTF-8 conversion gets whole characters.
        if (t.back().isHighSurrogate())
            t.chop(1);
    }
    return t.toUtf8();
}

// The grid's number patterns are Excel's own syntax; the money pattern gets Excel's usual form.
QByteArray excelBicimi(const QString& bicim)
{
    // Only the money pattern is rewritten; every other pattern goes to Excel unchanged.
    if (bicim == QLatin1String(kParaBicimi))
        return QByteArrayLiteral("#,##0.00");
    return bicim.toUtf8();
}

lxw_datetime excelZamani(const QDate& d, const QTime& t)
{
    lxw_datetime z{};
    z.year = d.year();
    z.month = d.month();
    z.day = d.day();
    z.hour = t.hour();
    z.min = t.minute();
    // Milliseconds become a fractional second: 12 s and 500 ms give 12.5.
    z.sec = t.second() + t.msec() / 1000.0;
    return z;
}

// Numbers in the file are written with the C library's formatting, which follows the
// process's numeric locale; the file format wants a decimal point whatever the user's
// separators are. This thread writes with the "C" conventions while it holds the guard.
class NoktaliSayilar
{
public:
    // The "C" numeric locale is set for this thread only through uselocale, so other threads keep
    // the user's separators. If newlocale fails, nothing is changed.
    NoktaliSayilar() : m_c(newlocale(LC_NUMERIC_MASK, "C", locale_t{}))
    {
        if (m_c)
            m_eski = uselocale(m_c);
    }
    ~NoktaliSayilar()
    {
        if (m_c) {
            // The thread's previous locale is restored before the "C" locale is freed.
            uselocale(m_eski);
            freelocale(m_c);
        }
    }
    NoktaliSayilar(const NoktaliSayilar&) = delete;
    NoktaliSayilar& operator=(const NoktaliSayilar&) = delete;

private:
    locale_t m_c;
    locale_t m_eski{};
};

// One output column. gorunum is the view's logical column, bicim a number format shared through
// sayiBicimleri, and alan the field name used for icon names.
struct Sutunum {
    int kaynak = -1; // column of the table, -1 when the table lacks the field
    int gorunum = -1;
    GosterimTuru tur = GosterimTuru::Metin;
    lxw_format* bicim = nullptr;
    QString alan;
    bool adli = false; // icons with names: the name is written, not the code
};

} // namespace

bool ExcelKaydet(const Izgara& izgaraC, const QString& dosya, QString* hata)
{
    // This records the reason when the caller asked for one and always yields false.
    auto basarisiz = [hata](const QString& neden) {
        if (hata)
            *hata = neden;
        return false;
    };
    // Only reads: the view and the model are reached through the non-const accessors.
    Izgara& izgara = const_cast<Izgara&>(izgaraC);
    const SonucTablosu& tablo = izgara.tablo();
    const QList<SutunTanimi> tanimlar = izgara.sutunlar();
    QHeaderView* baslik = izgara.gorunum()->horizontalHeader();

    if (dosya.isEmpty())
        return basarisiz(QStringLiteral("Dosya adı verilmedi"));
    const int satirSayisi = izgara.gorunenSatirSayisi();
    // One row is taken by the header, so 1048575 data rows fit and 1048576 do not.
    if (satirSayisi + 1 > kEnCokSatir)
        return basarisiz(QStringLiteral("Excel dosyasına en çok %1 satır yazılabilir").arg(kEnCokSatir - 1));

    const QFileInfo hedef(dosya);
    // The temporary file sits in the target's folder so the final rename stays within one
    // directory, and a random UUID keeps two saves of the same name apart.
    const QString geciciAd = hedef.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(hedef.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    const QByteArray geciciYol = QFile::encodeName(geciciAd);

    const NoktaliSayilar nokta;
    lxw_workbook_options secenekler{};
    // In this mode rows must be written in ascending order; the loop below writes row 0 first and
    // then rows 1 and up in turn.
    secenekler.constant_memory = LXW_TRUE; // rows go out as they are written
    std::unique_ptr<lxw_workbook, KitapSilici> kitap(workbook_new_opt(geciciYol.constData(), &secenekler));
    if (!kitap)
        return basarisiz(QStringLiteral("Excel dosyası hazırlanamadı"));
    // A workbook given up on still writes its file when released: that file goes too.
    auto vazgec = [&](const QString& neden) {
        kitap.reset();
        QFile::remove(geciciAd);
        return basarisiz(neden);
    };
    lxw_worksheet* sayfa = workbook_add_worksheet(kitap.get(), "Sayfa1");
    if (!sayfa)
        return vazgec(QStringLiteral("Excel sayfası eklenemedi"));

    lxw_format* baslikBicimi = workbook_add_format(kitap.get());
    format_set_bold(baslikBicimi);
    lxw_format* tarihBicimi = workbook_add_format(kitap.get());
    format_set_num_format(tarihBicimi, "dd.mm.yyyy");
    lxw_format* tarihSaatBicimi = workbook_add_format(kitap.get());
    format_set_num_format(tarihSaatBicimi, "dd.mm.yyyy hh:mm:ss");
    lxw_format* saatBicimi = workbook_add_format(kitap.get());
    format_set_num_format(saatBicimi, "hh:mm:ss");
    QHash<QString, lxw_format*> sayiBicimleri;

    // Visible columns in the order the header shows them.
    QList<Sutunum> sutunlar;
    for (int v = 0; v < baslik->count(); ++v) {
        // v is the visual position; logicalIndex maps it back to the model column. Hidden columns
        // and columns without a definition are skipped.
        const int i = baslik->logicalIndex(v);
        if (i < 0 || i >= tanimlar.size() || baslik->isSectionHidden(i))
            continue;
        Sutunum s;
        s.gorunum = i;
        s.tur = tanimlar[i].tur;
        s.alan = tanimlar[i].alan;
        s.adli = s.tur == GosterimTuru::Ikon;
        // A column with no field, or a field the table lacks, gets -1; its cells are left empty
        // below.
        s.kaynak = tanimlar[i].alan.isEmpty() ? -1 : tablo.sutunBul(tanimlar[i].alan);
        if (s.kaynak >= 0) {
            const QString& b = tablo.sutun(s.kaynak).gosterimBicimi;
            if (!b.isEmpty()) {
                // The reference into the hash creates an empty slot on first sight, so each
                // distinct pattern gets one workbook format. Two columns with the same pattern
                // share it.
                lxw_format*& f = sayiBicimleri[b];
                if (!f) {
                    f = workbook_add_format(kitap.get());
                    format_set_num_format(f, excelBicimi(b).constData());
                }
                s.bicim = f;
            }
        }
        sutunlar.append(s);
    }
    // This limit is checked after the formats are added, so vazgec discards them with the
    // workbook.
    if (sutunlar.size() > kEnCokSutun)
        return vazgec(QStringLiteral("Excel dosyasına en çok %1 sütun yazılabilir").arg(kEnCokSutun));

    lxw_error sonuc = LXW_NO_ERROR;
    // Only the first error is kept; later ones do not overwrite it, so the message names the
    // earliest failure.
    auto denetle = [&sonuc](lxw_error e) {
        if (e != LXW_NO_ERROR && sonuc == LXW_NO_ERROR)
            sonuc = e;
    };

    for (int c = 0; c < sutunlar.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(c);
        denetle(worksheet_set_column_pixels(sayfa, col, col,
                                            static_cast<uint32_t>(baslik->sectionSize(sutunlar[c].gorunum)), nullptr));
        const QString metin =
            izgara.gorunum()->model()->headerData(sutunlar[c].gorunum, Qt::Horizontal, Qt::DisplayRole).toString();
        denetle(worksheet_write_string(sayfa, 0, col, hucreMetni(metin).constData(), baslikBicimi));
    }
    // The header row stays in view while scrolling.
    worksheet_freeze_panes(sayfa, 1, 0);

    SonucModeli* model = izgara.model();
    // Once an error is recorded, no further rows are written.
    for (int g = 0; g < satirSayisi && sonuc == LXW_NO_ERROR; ++g) {
        const int r = izgara.tabloSatiri(g);
        const auto row = static_cast<lxw_row_t>(g + 1);
        for (int c = 0; c < sutunlar.size(); ++c) {
            const Sutunum& s = sutunlar[c];
            const auto col = static_cast<lxw_col_t>(c);
            // The cell is left empty when the view row has no table row, the column has no source,
            // or the value is empty.
            if (r < 0 || s.kaynak < 0 || tablo.bosHucre(r, s.kaynak))
                continue;
            // An icon with no name falls through to the type switch and is written by its field
            // type.
            if (s.adli) {
                const QString ad = izgara.ikonAdi(s.alan, tablo.tamsayi(r, s.kaynak));
                if (!ad.isEmpty()) {
                    denetle(worksheet_write_string(sayfa, row, col, hucreMetni(ad).constData(), nullptr));
                    continue;
                }
            }
            if (s.tur == GosterimTuru::Ozel) {
                // Drawn by its window: the text the model gives for it.
                denetle(worksheet_write_string(sayfa, row, col, hucreMetni(model->metin(r, s.kaynak)).constData(),
                                               nullptr));
                continue;
            }
            switch (tablo.sutun(s.kaynak).tur) {
            case AlanTuru::Integer:
            case AlanTuru::LargeInt:
            case AlanTuru::Float:
            case AlanTuru::Currency:
            case AlanTuru::Bcd:
                denetle(worksheet_write_number(sayfa, row, col, tablo.ondalik(r, s.kaynak), s.bicim));
                break;
            case AlanTuru::Date: {
                // A plain date is written at midnight with the date-only format.
                lxw_datetime z = excelZamani(tablo.deger(r, s.kaynak).toDate(), QTime(0, 0));
                denetle(worksheet_write_datetime(sayfa, row, col, &z, tarihBicimi));
                break;
            }
            case AlanTuru::DateTime: {
                const QDateTime t = tablo.deger(r, s.kaynak).toDateTime();
                lxw_datetime z = excelZamani(t.date(), t.time());
                // A date-time at midnight is a plain date, as the grid shows it.
                denetle(worksheet_write_datetime(sayfa, row, col, &z,
                                                 t.time() == QTime(0, 0) ? tarihBicimi : tarihSaatBicimi));
                break;
            }
            case AlanTuru::Time: {
                const QTime t = tablo.deger(r, s.kaynak).toTime();
                // Excel keeps a time as a fraction of a day: 06:00 is 21600000 / 86400000 = 0.25.
                denetle(worksheet_write_number(sayfa, row, col, t.msecsSinceStartOfDay() / 86400000.0, saatBicimi));
                break;
            }
            case AlanTuru::Boolean:
            case AlanTuru::String:
            case AlanTuru::Memo:
                denetle(worksheet_write_string(sayfa, row, col, hucreMetni(model->metin(r, s.kaynak)).constData(),
                                               nullptr));
                break;
            // Binary fields get no cell.
            case AlanTuru::Blob:
                break;
            }
        }
    }

    if (sonuc != LXW_NO_ERROR)
        return vazgec(QStringLiteral("Excel dosyası yazılamadı: %1").arg(QString::fromUtf8(lxw_strerror(sonuc))));
    // Releasing first keeps KitapSilici from closing the workbook a second time, and this close's
    // result decides success.
    const lxw_error kapanis = workbook_close(kitap.release());
    if (kapanis != LXW_NO_ERROR) {
        QFile::remove(geciciAd);
        return basarisiz(QStringLiteral("Excel dosyası yazılamadı: %1").arg(QString::fromUtf8(lxw_strerror(kapanis))));
    }
    std::error_code hataKodu;
    // std::filesystem::rename replaces an existing file at the target. On failure the error code
    // is filled in instead of an exception being thrown.
    std::filesystem::rename(std::filesystem::path(geciciYol.toStdString()),
                            std::filesystem::path(QFile::encodeName(hedef.absoluteFilePath()).toStdString()), hataKodu);
    if (hataKodu) {
        QFile::remove(geciciAd);
        return basarisiz(
            QStringLiteral("Excel dosyası kaydedilemedi: %1").arg(QString::fromStdString(hataKodu.message())));
    }
    return true;
}

QString ExcelDosyasiSor(QWidget* ust)
{
    QFileDialog pencere(ust);
    pencere.setAcceptMode(QFileDialog::AcceptSave);
    pencere.setFileMode(QFileDialog::AnyFile);
    pencere.setNameFilter(QStringLiteral("Excel (*.xls*)"));
    pencere.setDefaultSuffix(QStringLiteral("xlsx"));
    pencere.setWindowTitle(QStringLiteral("Excel Kaydet"));
    DosyaPenceresiHazirla(pencere);

    QString secilen;
    // An accepted window with no selection is treated like a cancel, and the folder is remembered
    // only for a real selection.
    if (DiyalogCalistir(pencere) == QDialog::Accepted && !pencere.selectedFiles().isEmpty()) {
        secilen = pencere.selectedFiles().constFirst();
        DosyaPenceresiSecildi(pencere);
    }
    if (secilen.isEmpty())
        return {};
    // A name without an extension gets ".xlsx": "rapor" and "rapor." both become "rapor.xlsx". A
    // name with any other extension keeps it.
    if (QFileInfo(secilen).suffix().isEmpty()) {
        if (secilen.endsWith(QLatin1Char('.')))
            secilen.chop(1);
        secilen += QStringLiteral(".xlsx");
    }
    return secilen;
}

bool ExcelKaydetSor(const Izgara& izgara, QWidget* ust)
{
    const QString dosya = ExcelDosyasiSor(ust);
    if (dosya.isEmpty())
        return false;
    QString hata;
    if (ExcelKaydet(izgara, dosya, &hata))
        return true;
    // A cancelled file window returns false above without a box; only a failed save shows the
    // error.
    MesajGoster(hata, MesajTuru::Hata, QMessageBox::Ok, 0, QMessageBox::Ok);
    return false;
}

} // namespace zelvar
