/*
 * Serves one in-memory result table to Qt views and turns each cell into text only when a view
 * asks for it. yukle swaps the whole table inside one model reset, and satirDegisti reports
 * in-place edits of a single row. data sends DisplayRole through metin and gives back the raw
 * stored value for EditRole and UserRole. Numeric columns with a display format go through
 * SayiBicimle with the default locale. Without a format, integers print as plain whole numbers and
 * decimals in general form with up to 15 significant digits, both without group separators.
 */
#include "sonucmodeli.h"

#include "remote/sayibicimi.h"

#include <QLocale>

namespace zelvar
{

namespace
{

// Numbers without a display format: the locale's signs, no grouping, up to 15 significant
// digits (so 0.1 + 0.2 reads 0,3 and not a binary tail).
QLocale duzYerel()
{
    // A default-constructed QLocale follows QLocale::setDefault, so the decimal and minus signs
    // track whatever locale the program or a test has set last.
    QLocale yerel;
    yerel.setNumberOptions(yerel.numberOptions() | QLocale::OmitGroupSeparator);
    return yerel;
}

QString duzOndalik(double v)
{
    // 'g' drops trailing zeros, so 2.50 prints as 2,5 under a Turkish default, and it switches to
    // exponent form once the exponent reaches the precision of 15.
    return duzYerel().toString(v, 'g', 15);
}

bool sayisal(AlanTuru t)
{
    // Only the two integer kinds and the three decimal kinds count as numbers; this decides right
    // alignment and whether bicimle applies a display format.
    switch (t) {
    case AlanTuru::Integer:
    case AlanTuru::LargeInt:
    case AlanTuru::Float:
    case AlanTuru::Currency:
    case AlanTuru::Bcd:
        return true;
    default:
        return false;
    }
}

} // namespace

SonucModeli::SonucModeli(QObject* parent) : QAbstractTableModel(parent) {}

void SonucModeli::yukle(SonucTablosu t)
{
    // Wrapping the swap in begin/endResetModel makes every attached view drop its indexes and
    // re-read the row and column counts; moving the table avoids copying its rows.
    beginResetModel();
    m_tablo = std::move(t);
    endResetModel();
}

void SonucModeli::satirDegisti(int satir)
{
    // Out-of-range rows and tables without columns emit nothing, since the last-column index would
    // otherwise be built from a column count of zero.
    if (satir < 0 || satir >= m_tablo.satirSayisi() || m_tablo.sutunSayisi() == 0)
        return;
    // One signal covers the whole row, from column 0 to the last column.
    emit dataChanged(index(satir, 0), index(satir, m_tablo.sutunSayisi() - 1));
}

int SonucModeli::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows and columns, so every valid parent reports
    // zero.
    return parent.isValid() ? 0 : m_tablo.satirSayisi();
}

int SonucModeli::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_tablo.sutunSayisi();
}

QString SonucModeli::bicimle(int sutun, double deger) const
{
    // Any column outside the table yields an empty string instead of reaching sutun().
    if (sutun < 0 || sutun >= m_tablo.sutunSayisi())
        return {};
    const Sutun& s = m_tablo.sutun(sutun);
    // A display format wins for every numeric kind, integer or decimal.
    if (sayisal(s.tur) && !s.gosterimBicimi.isEmpty())
        return SayiBicimle(deger, s.gosterimBicimi, QLocale());
    // Integer columns without a format truncate the double toward zero before printing, so a sum
    // of 12.7 shows as 12; decimal and non-numeric kinds fall through to general form.
    if (s.tur == AlanTuru::Integer || s.tur == AlanTuru::LargeInt)
        return duzYerel().toString(static_cast<qlonglong>(deger));
    return duzOndalik(deger);
}

QString SonucModeli::metin(int satir, int sutun) const
{
    // A null cell prints nothing, whatever the column kind.
    if (m_tablo.bosHucre(satir, sutun))
        return {};
    const Sutun& s = m_tablo.sutun(sutun);
    switch (s.tur) {
    case AlanTuru::Integer:
    case AlanTuru::LargeInt:
        if (!s.gosterimBicimi.isEmpty())
            return SayiBicimle(static_cast<double>(m_tablo.tamsayi(satir, sutun)), s.gosterimBicimi, QLocale());
        return duzYerel().toString(static_cast<qlonglong>(m_tablo.tamsayi(satir, sutun)));
    case AlanTuru::Float:
    case AlanTuru::Currency:
    case AlanTuru::Bcd: {
        const double v = m_tablo.ondalik(satir, sutun);
        if (!s.gosterimBicimi.isEmpty())
            return SayiBicimle(v, s.gosterimBicimi, QLocale());
        return duzOndalik(v);
    }
    case AlanTuru::Boolean:
        return m_tablo.mantiksal(satir, sutun) ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case AlanTuru::Date:
        // Dates ignore the locale and always print as day.month.year.
        return m_tablo.deger(satir, sutun).toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case AlanTuru::Time:
        return m_tablo.deger(satir, sutun).toTime().toString(QStringLiteral("HH:mm:ss"));
    case AlanTuru::DateTime: {
        // A date-time at midnight is a plain date for the user.
        const QDateTime t = m_tablo.deger(satir, sutun).toDateTime();
        if (t.time() == QTime(0, 0))
            return t.date().toString(QStringLiteral("dd.MM.yyyy"));
        return t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case AlanTuru::Blob:
        // Binary cells have no text form.
        return {};
    case AlanTuru::String:
    case AlanTuru::Memo:
        return m_tablo.metin(satir, sutun);
    }
    // Reached only for a column kind that the switch does not list.
    return {};
}

QVariant SonucModeli::data(const QModelIndex& index, int role) const
{
    // Indexes beyond the current table's rows or columns give no data for any role.
    if (!index.isValid() || index.row() >= m_tablo.satirSayisi() || index.column() >= m_tablo.sutunSayisi())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Here a null cell returns an invalid QVariant rather than the empty string that metin
        // would give.
        if (m_tablo.bosHucre(index.row(), index.column()))
            return {};
        return metin(index.row(), index.column());
    case Qt::EditRole:
    case Qt::UserRole:
        // EditRole and UserRole hand back the stored value unchanged, so sorting and filtering
        // compare typed values rather than display text.
        return m_tablo.deger(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Numeric kinds align right so their digits line up; every other kind aligns left.
        if (sayisal(m_tablo.sutun(index.column()).tur))
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant SonucModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section < 0 || section >= m_tablo.sutunSayisi())
            return {};
        return m_tablo.sutun(section).ad;
    }
    // Vertical headers and any other role fall back to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags SonucModeli::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells can be selected but never edited from a view.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace zelvar
