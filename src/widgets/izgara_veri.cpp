/*
 * Shows the grid's declared columns as a flat table over the result model. Each grid column reads
 * the source column stored in its kaynak, which eslemeYenile finds by field name, and rows pass
 * through one to one. Source resets are forwarded with the mapping rebuilt between begin and end,
 * and each source data change is widened to whole rows. Detached, the model makes no indexes,
 * reports no rows and returns no data, yet keeps its column count.
 */
#include "izgara_veri.h"

#include "widgets/sonucmodeli.h"

namespace zelvar
{

IzgaraVeriModeli::IzgaraVeriModeli(IzgaraOrtak* ortak, QObject* parent) : QAbstractTableModel(parent), m_ortak(ortak)
{
    SonucModeli* kaynak = ortak->model;
    connect(kaynak, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    // The mapping is rebuilt before endResetModel, so views that query on reset already see the
    // new table's columns.
    connect(kaynak, &QAbstractItemModel::modelReset, this, [this] {
        eslemeYenile();
        endResetModel();
    });
    // One source column may feed several grid columns or none, so the whole width of the changed
    // rows is reported.
    connect(kaynak, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& sol, const QModelIndex& sag) {
        if (m_ayrik || columnCount() == 0)
            return;
        emit dataChanged(index(sol.row(), 0), index(sag.row(), columnCount() - 1));
    });
}

// A declaration with an empty field name maps to -1 and shows no data.
void IzgaraVeriModeli::eslemeYenile()
{
    const SonucTablosu& t = m_ortak->model->tablo();
    for (auto& s : m_ortak->sutunlar)
        s.kaynak = s.tanim.alan.isEmpty() ? -1 : t.sutunBul(s.tanim.alan);
}

void IzgaraVeriModeli::sutunlariDegistir(const QList<IzgaraSutunu>& sutunlar)
{
    // Replacing the declarations is a full reset, because the column count and the mapping change
    // together.
    beginResetModel();
    m_ortak->sutunlar = sutunlar;
    eslemeYenile();
    endResetModel();
}

void IzgaraVeriModeli::setAyrik(bool ayrik)
{
    // An unchanged flag returns early, so views are not reset for nothing.
    if (ayrik == m_ayrik)
        return;
    beginResetModel();
    m_ayrik = ayrik;
    endResetModel();
}

QModelIndex IzgaraVeriModeli::index(int row, int column, const QModelIndex& parent) const
{
    // The row bound is read from the table itself.
    if (parent.isValid() || m_ayrik || row < 0 || column < 0 || column >= m_ortak->sutunlar.size() ||
        row >= m_ortak->model->tablo().satirSayisi())
        return {};
    return createIndex(row, column);
}

int IzgaraVeriModeli::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_ayrik)
        return 0;
    return m_ortak->model->rowCount();
}

int IzgaraVeriModeli::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_ortak->sutunlar.size());
}

QVariant IzgaraVeriModeli::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || m_ayrik || index.column() >= m_ortak->sutunlar.size())
        return {};
    const IzgaraSutunu& s = m_ortak->sutunlar[index.column()];
    if (role == Qt::TextAlignmentRole) {
        // An explicit horizontal alignment in the declaration wins. Otherwise numbers go right,
        // ticks and icons are centred, and texts go left. This is answered even for columns with
        // no source.
        Qt::Alignment yatay = s.tanim.hizalama & Qt::AlignHorizontal_Mask;
        if (!yatay) {
            switch (s.tanim.tur) {
            case GosterimTuru::Sayi:
                yatay = Qt::AlignRight;
                break;
            case GosterimTuru::Onay:
            case GosterimTuru::Ikon:
                yatay = Qt::AlignHCenter;
                break;
            case GosterimTuru::Metin:
            case GosterimTuru::Ozel:
                yatay = Qt::AlignLeft;
                break;
            }
        }
        return static_cast<int>(yatay | Qt::AlignVCenter);
    }
    // An unmapped column or a row past the source gives an empty value; any other role is
    // forwarded to the mapped source cell.
    if (s.kaynak < 0 || index.row() >= m_ortak->model->rowCount())
        return {};
    return m_ortak->model->data(m_ortak->model->index(index.row(), s.kaynak), role);
}

QVariant IzgaraVeriModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return m_ortak->baslikMetni(section);
        return {};
    }
    // Row headers get an empty text, so no row numbers are shown.
    if (role == Qt::DisplayRole)
        return QString();
    return {};
}

Qt::ItemFlags IzgaraVeriModeli::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell is enabled and selectable, but never editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace zelvar
