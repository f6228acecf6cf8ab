#pragma once

// Reading a dealer's list of part codes and quantities for the quick order: text copied from
// a spreadsheet or a workshop program (tab- or semicolon-separated), a .csv file or the first
// sheet of a .xlsx workbook, into rows of cells; guessing which column holds the codes and
// which the quantities; and the request text the server matches.

#include <QList>
#include <QString>
#include <QStringList>

namespace zelvar
{

// The cells as found; each row keeps the line number the user sees in the source (the sheet's
// row number, the line of the text).
struct ListeTablosu {
    struct Satir {
        int no = 0;
        QStringList hucreler;
    };
    QList<Satir> satirlar;
    int sutunSayisi() const;
};

// Text as a spreadsheet copies it: tab-separated when any line has a tab, else semicolon- or
// comma-separated (in that order of preference), else one column; quoted cells ("a;b",
// "say ""x""") as CSV writes them. Blank lines are kept out but counted.
ListeTablosu listeMetniOku(const QString& metin);

// A .xlsx (its first sheet) or a .csv / .txt file (UTF-8, or the Turkish Windows code page a
// spreadsheet writes). False with a Turkish message in `hata` for anything else: an old .xls
// workbook, a file that is no sheet, an unreadable or empty file.
bool listeDosyasiOku(const QString& yol, ListeTablosu& tablo, QString& hata);

// The first sheet of a .xlsx file; false with `hata` set when it is no workbook.
bool xlsxOku(const QString& yol, ListeTablosu& tablo, QString& hata);

struct SutunSecimi {
    int kod = -1;           // column of the codes
    int miktar = -1;        // column of the quantities; -1: one piece each
    bool baslikVar = false; // the first row holds captions, not a line
};

// From the captions ("kod", "barkod", "oem", "parça no", "adet", "miktar", ...) when the first
// row has them, else from the cells: the quantity column is the rightmost one (not the codes)
// filled on at least half of the lines whose filled cells are at least 80 % whole numbers,
// written "3", "3,0", "2,00" or "2.00".
SutunSecimi sutunlariTahminEt(const ListeTablosu& tablo);

// The lines for HizliSiparisEslestir: "line TAB code TAB quantity", one per row that has a code
// or a quantity, captions left out. Quantities go as written (the server reads and checks them).
QString eslestirmeIstegi(const ListeTablosu& tablo, const SutunSecimi& secim);

} // namespace zelvar
