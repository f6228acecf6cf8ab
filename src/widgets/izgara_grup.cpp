/*
 * Groups the grid's rows by the displayed text of one column. IzgaraGruplayici is a flat proxy:
 * with a group column set, it lays out for each group a header row, the group's data rows when it
 * is open, and a footer row with per-column sums or counts. With no group column it passes rows
 * straight through. m_satirlar maps proxy rows to their kind, group and source row, and
 * m_kaynaktanSatira maps source rows back. In grouped mode, source changes become layout changes
 * that rebuild both tables and re-point persistent indexes. grupHucresiCiz paints the header and
 * footer rows, and IzgaraGrupOlaylari opens and closes groups from the mouse and keys.
 */
#include "izgara_grup.h"

#include "izgara_gorunum.h"
#include "izgara_suzgec.h"

#include <QTableView>

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zelvar
{

namespace
{

// Colours of the group header and footer rows; a selected header uses the grid's selection colours
// instead.
const QColor kGrupArka(214, 226, 240);
const QColor kGrupYazi(0, 40, 90);
const QColor kGrupAltArka(235, 239, 244);
const QColor kGrupAltCizgi(180, 192, 208);

} // namespace

IzgaraGruplayici::IzgaraGruplayici(IzgaraOrtak* ortak, QObject* parent) : QAbstractProxyModel(parent), m_ortak(ortak) {}

void IzgaraGruplayici::setSourceModel(QAbstractItemModel* kaynak)
{
    // The whole switch is one reset, and the old source's connections are dropped so it no longer
    // drives this proxy.
    beginResetModel();
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(kaynak);
    if (kaynak) {
        // A source reset is bracketed the same way, with the tables rebuilt between begin and end
        // so views never see them half built.
        connect(kaynak, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(kaynak, &QAbstractItemModel::modelReset, this, [this] {
            gruplariKur();
            satirlariKur();
            endResetModel();
        });
        connect(kaynak, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { degisimBasla(); });
        connect(kaynak, &QAbstractItemModel::layoutChanged, this, [this] { degisimBitir(); });
        // Without grouping rows come and go one to one; grouped, every change may move groups.
        connect(kaynak, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex&, int ilk, int son) {
            if (gruplu())
                degisimBasla();
            else
                beginInsertRows({}, ilk, son);
        });
        connect(kaynak, &QAbstractItemModel::rowsInserted, this, [this] {
            if (gruplu())
                degisimBitir();
            else
                endInsertRows();
        });
        connect(kaynak, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex&, int ilk, int son) {
            if (gruplu())
                degisimBasla();
            else
                beginRemoveRows({}, ilk, son);
        });
        connect(kaynak, &QAbstractItemModel::rowsRemoved, this, [this] {
            if (gruplu())
                degisimBitir();
            else
                endRemoveRows();
        });
        connect(kaynak, &QAbstractItemModel::rowsAboutToBeMoved, this, [this] { degisimBasla(); });
        connect(kaynak, &QAbstractItemModel::rowsMoved, this, [this] { degisimBitir(); });
        // Columns map one to one in both modes. gruplariKur runs again because the group column
        // and the summed columns are read by column number.
        connect(kaynak, &QAbstractItemModel::columnsAboutToBeInserted, this,
                [this](const QModelIndex&, int ilk, int son) { beginInsertColumns({}, ilk, son); });
        connect(kaynak, &QAbstractItemModel::columnsInserted, this, [this] {
            gruplariKur();
            endInsertColumns();
        });
        connect(kaynak, &QAbstractItemModel::columnsAboutToBeRemoved, this,
                [this](const QModelIndex&, int ilk, int son) { beginRemoveColumns({}, ilk, son); });
        connect(kaynak, &QAbstractItemModel::columnsRemoved, this, [this] {
            gruplariKur();
            endRemoveColumns();
        });
        connect(kaynak, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& sol, const QModelIndex& sag, const QList<int>& roller) {
                    if (gruplu()) {
                        // A value may move its row to another group and changes the sums.
                        degisimBasla();
                        // Begin and end run back to back because the source already holds the new
                        // value, so the rebuild in degisimBitir sees it.
                        degisimBitir();
                        return;
                    }
                    emit dataChanged(mapFromSource(sol), mapFromSource(sag), roller);
                });
        // Column captions are the source's own, so their changes pass straight through.
        connect(kaynak, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    }
    // Built after connecting, inside the reset begun at the top.
    gruplariKur();
    satirlariKur();
    endResetModel();
}

// ---------------------------------------------------------------------------------------
// Structure

void IzgaraGruplayici::gruplariKur()
{
    m_gruplar.clear();
    m_veriSirasi.clear();
    const QAbstractItemModel* kaynak = sourceModel();
    // Both tables are emptied first, so an unset or out-of-range group column leaves no groups.
    if (m_sutun < 0 || !kaynak || m_sutun >= kaynak->columnCount())
        return;
    // dizin maps a text to its group's place in m_gruplar, and groups are first made in the order
    // their texts first appear.
    QHash<QString, int> dizin;
    const int n = kaynak->rowCount();
    for (int r = 0; r < n; ++r) {
        const QModelIndex i = kaynak->index(r, m_sutun);
        const QString metin = i.data(Qt::DisplayRole).toString();
        auto it = dizin.constFind(metin);
        if (it == dizin.constEnd()) {
            Grup g;
            g.metin = metin;
            // A group's sort value is the UserRole data of its first row; an empty text gets a
            // null value.
            g.deger = metin.isEmpty() ? QVariant() : i.data(Qt::UserRole);
            // The open state survives rebuilds by text: a group opened or closed by hand keeps
            // that state, and others take m_varsayilanAcik.
            g.acik = m_acik.value(metin, m_varsayilanAcik);
            it = dizin.insert(metin, static_cast<int>(m_gruplar.size()));
            m_gruplar.push_back(std::move(g));
        }
        m_gruplar[static_cast<size_t>(*it)].satirlar.push_back(r);
    }

    const IzgaraSuzgeci* s = m_ortak->suzgec;
    // Groups run in descending order only when suzgec sorts descending on the group column itself;
    // otherwise they run ascending.
    const bool azalan = s && s->sortColumn() == m_sutun && s->sortOrder() == Qt::DescendingOrder;
    // stable_sort keeps first-seen order among groups that compare equal. Descending swaps the
    // arguments instead of negating the result, which keeps that order for equal groups.
    std::stable_sort(m_gruplar.begin(), m_gruplar.end(), [s, azalan](const Grup& a, const Grup& b) {
        const Grup& sol = azalan ? b : a;
        const Grup& sag = azalan ? a : b;
        if (s)
            return s->kucuk(sol.deger, sag.deger);
        // Without suzgec, groups fall back to plain text order.
        return sol.metin < sag.metin;
    });
    // m_veriSirasi lists every source row in group order, whatever the open state, for veriSatiri.
    m_veriSirasi.reserve(static_cast<size_t>(n));
    for (const Grup& g : m_gruplar)
        m_veriSirasi.insert(m_veriSirasi.end(), g.satirlar.begin(), g.satirlar.end());

    // The footers' sums over each group's rows.
    QList<std::pair<int, int>> toplanacak; // (declared column, table column)
    for (int i = 0; i < m_ortak->sutunlar.size(); ++i)
        if (m_ortak->sutunlar[i].tanim.toplam && m_ortak->sutunlar[i].kaynak >= 0)
            toplanacak.append({i, m_ortak->sutunlar[i].kaynak});
    // Sums need suzgec to map rows and the model for the values; otherwise toplamlar stays empty
    // and grupToplami gives 0.
    if (toplanacak.isEmpty() || !s || !m_ortak->model)
        return;
    const SonucTablosu& t = m_ortak->model->tablo();
    for (Grup& g : m_gruplar) {
        // Indexed by declared column and sized to all of them, so unsummed columns read 0.
        g.toplamlar = QList<double>(m_ortak->sutunlar.size(), 0.0);
        for (const int r : g.satirlar) {
            // Group rows are rows of suzgec, and mapping through it gives the table row the values
            // are read from.
            const int satir = s->mapToSource(s->index(r, 0)).row();
            if (satir < 0 || satir >= t.satirSayisi())
                continue;
            for (const auto& [sutun, tabloSutunu] : toplanacak)
                g.toplamlar[sutun] += t.ondalik(satir, tabloSutunu);
        }
    }
}

void IzgaraGruplayici::satirlariKur()
{
    m_satirlar.clear();
    m_kaynaktanSatira.clear();
    if (!gruplu() || !sourceModel())
        return;
    // Every source row starts unmapped (-1). Rows of closed groups stay that way, so mapFromSource
    // gives an invalid index for them.
    m_kaynaktanSatira.assign(static_cast<size_t>(sourceModel()->rowCount()), -1);
    // Two groups, the first open with 2 rows and the second closed with 3, give header, data,
    // data, footer, header, footer: six rows, with basSatiri 0 and 4.
    for (size_t gi = 0; gi < m_gruplar.size(); ++gi) {
        Grup& g = m_gruplar[gi];
        const int grup = static_cast<int>(gi);
        g.basSatiri = static_cast<int>(m_satirlar.size());
        m_satirlar.push_back({IzgaraSatirTuru::GrupBasi, grup, -1});
        if (g.acik)
            for (const int r : g.satirlar) {
                if (r >= 0 && static_cast<size_t>(r) < m_kaynaktanSatira.size())
                    m_kaynaktanSatira[static_cast<size_t>(r)] = static_cast<int>(m_satirlar.size());
                m_satirlar.push_back({IzgaraSatirTuru::Veri, grup, r});
            }
        m_satirlar.push_back({IzgaraSatirTuru::GrupAltBilgi, grup, -1});
    }
}

void IzgaraGruplayici::degisimBasla()
{
    // Nested begins fold into one, so a source signal during a change does not emit
    // layoutAboutToBeChanged twice.
    if (m_degisiyor)
        return;
    m_degisiyor = true;
    emit layoutAboutToBeChanged();
    m_eskiler.clear();
    m_kalicilar.clear();
    // Each persistent index is recorded by what it points at, not by row number. Data rows keep
    // their source index, and header and footer rows keep their group's text, because rows shift
    // when groups rebuild.
    const QModelIndexList eskiler = persistentIndexList();
    for (const QModelIndex& p : eskiler) {
        Kalici k;
        k.sutun = p.column();
        k.tur = tur(p.row());
        if (k.tur == IzgaraSatirTuru::Veri)
            k.kaynak = mapToSource(p);
        else if (const int g = grup(p.row()); g >= 0)
            k.grupMetni = m_gruplar[static_cast<size_t>(g)].metin;
        m_eskiler.append(p);
        m_kalicilar.append(k);
    }
}

void IzgaraGruplayici::degisimBitir()
{
    if (!m_degisiyor)
        return;
    m_degisiyor = false;
    gruplariKur();
    satirlariKur();
    QModelIndexList eskiler;
    QModelIndexList yeniler;
    for (qsizetype i = 0; i < m_kalicilar.size(); ++i) {
        const Kalici& k = m_kalicilar[i];
        QModelIndex yeni;
        if (k.tur == IzgaraSatirTuru::Veri) {
            // A data row whose group is now closed maps to an invalid index and so drops out of
            // views.
            yeni = mapFromSource(k.kaynak);
        } else {
            for (const Grup& g : m_gruplar)
                if (g.metin == k.grupMetni) {
                    // The footer follows the header and, when the group is open, its rows:
                    // basSatiri 4 with 3 open rows gives row 8.
                    const int satir = k.tur == IzgaraSatirTuru::GrupBasi
                                          ? g.basSatiri
                                          : g.basSatiri + 1 + (g.acik ? static_cast<int>(g.satirlar.size()) : 0);
                    yeni = index(satir, k.sutun);
                    break;
                }
        }
        eskiler.append(m_eskiler[i]);
        yeniler.append(yeni);
    }
    m_eskiler.clear();
    m_kalicilar.clear();
    // The old and new lists pair up by position.
    changePersistentIndexList(eskiler, yeniler);
    emit layoutChanged();
}

// ---------------------------------------------------------------------------------------
// Groups

void IzgaraGruplayici::setGrupSutunu(int sutun)
{
    if (sutun == m_sutun)
        return;
    // A new group column changes the count and meaning of rows, so everything is rebuilt under one
    // reset.
    beginResetModel();
    m_sutun = sutun;
    gruplariKur();
    satirlariKur();
    endResetModel();
}

QString IzgaraGruplayici::grupMetni(int grup) const
{
    if (grup < 0 || grup >= grupSayisi())
        return {};
    return m_gruplar[static_cast<size_t>(grup)].metin;
}

int IzgaraGruplayici::grupAdedi(int grup) const
{
    if (grup < 0 || grup >= grupSayisi())
        return 0;
    return static_cast<int>(m_gruplar[static_cast<size_t>(grup)].satirlar.size());
}

bool IzgaraGruplayici::grupAcik(int grup) const
{
    return grup >= 0 && grup < grupSayisi() && m_gruplar[static_cast<size_t>(grup)].acik;
}

int IzgaraGruplayici::grupSatiri(int grup) const
{
    if (grup < 0 || grup >= grupSayisi())
        return -1;
    return m_gruplar[static_cast<size_t>(grup)].basSatiri;
}

void IzgaraGruplayici::setGrupAcik(int grup, bool acik)
{
    if (grup < 0 || grup >= grupSayisi())
        return;
    Grup& g = m_gruplar[static_cast<size_t>(grup)];
    // The choice is stored by text before the no-change check, so it holds across rebuilds even
    // when the state already matched.
    m_acik.insert(g.metin, acik);
    if (g.acik == acik)
        return;
    const int ilk = g.basSatiri + 1;
    const int son = ilk + static_cast<int>(g.satirlar.size()) - 1;
    // An empty group has no rows to insert or remove, so only the flag changes.
    if (son < ilk) {
        g.acik = acik;
        return;
    }
    // The flag and the tables change between begin and end, as the model rules require. The range
    // is the group's rows right after its header: basSatiri 4 with 3 rows gives rows 5 to 7.
    if (acik) {
        beginInsertRows({}, ilk, son);
        g.acik = true;
        satirlariKur();
        endInsertRows();
    } else {
        beginRemoveRows({}, ilk, son);
        g.acik = false;
        satirlariKur();
        endRemoveRows();
    }
}

void IzgaraGruplayici::hepsiniAc(bool acik)
{
    m_varsayilanAcik = acik;
    // Clearing m_acik drops every state set by hand, so all groups take the new default in the
    // rebuild.
    m_acik.clear();
    if (!gruplu())
        return;
    // Done as a layout change so the selection and the current index follow their rows.
    degisimBasla();
    degisimBitir();
}

double IzgaraGruplayici::grupToplami(int grup, int sutun) const
{
    if (grup < 0 || grup >= grupSayisi())
        return 0.0;
    // value gives 0 for a column outside the list, and for a group with no sums.
    return m_gruplar[static_cast<size_t>(grup)].toplamlar.value(sutun);
}

QString IzgaraGruplayici::grupAltBilgiMetni(int grup, int sutun) const
{
    if (grup < 0 || grup >= grupSayisi() || sutun < 0 || sutun >= m_ortak->sutunlar.size())
        return {};
    const IzgaraSutunu& s = m_ortak->sutunlar[sutun];
    // A summed column shows its sum formatted by the model for its table column. A counting column
    // shows the group's row count without group separators, and any other column shows nothing.
    if (s.tanim.toplam && s.kaynak >= 0 && m_ortak->model)
        return m_ortak->model->bicimle(s.kaynak, grupToplami(grup, sutun));
    if (s.tanim.sayac) {
        QLocale yerel;
        yerel.setNumberOptions(yerel.numberOptions() | QLocale::OmitGroupSeparator);
        return yerel.toString(grupAdedi(grup));
    }
    return {};
}

IzgaraSatirTuru IzgaraGruplayici::tur(int satir) const
{
    // Ungrouped, every row counts as a data row, and so does a row out of range.
    if (!gruplu() || satir < 0 || static_cast<size_t>(satir) >= m_satirlar.size())
        return IzgaraSatirTuru::Veri;
    return m_satirlar[static_cast<size_t>(satir)].tur;
}

int IzgaraGruplayici::grup(int satir) const
{
    if (!gruplu() || satir < 0 || static_cast<size_t>(satir) >= m_satirlar.size())
        return -1;
    return m_satirlar[static_cast<size_t>(satir)].grup;
}

int IzgaraGruplayici::veriSayisi() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

int IzgaraGruplayici::veriSatiri(int sira) const
{
    if (sira < 0 || sira >= veriSayisi())
        return -1;
    if (!gruplu())
        return sira;
    // sira counts data rows in group order, open or closed; ungrouped, it is the row itself.
    return static_cast<size_t>(sira) < m_veriSirasi.size() ? m_veriSirasi[static_cast<size_t>(sira)] : -1;
}

// ---------------------------------------------------------------------------------------
// Model

QModelIndex IzgaraGruplayici::mapToSource(const QModelIndex& i) const
{
    if (!i.isValid() || i.model() != this || !sourceModel())
        return {};
    if (!gruplu())
        return sourceModel()->index(i.row(), i.column());
    if (static_cast<size_t>(i.row()) >= m_satirlar.size())
        return {};
    // Header and footer rows have no source row and map to an invalid index.
    const Satir& s = m_satirlar[static_cast<size_t>(i.row())];
    return s.tur == IzgaraSatirTuru::Veri ? sourceModel()->index(s.kaynak, i.column()) : QModelIndex();
}

QModelIndex IzgaraGruplayici::mapFromSource(const QModelIndex& kaynak) const
{
    if (!kaynak.isValid() || kaynak.model() != sourceModel())
        return {};
    if (!gruplu())
        return index(kaynak.row(), kaynak.column());
    if (static_cast<size_t>(kaynak.row()) >= m_kaynaktanSatira.size())
        return {};
    const int satir = m_kaynaktanSatira[static_cast<size_t>(kaynak.row())];
    // Rows hidden in a closed group have no proxy row.
    return satir < 0 ? QModelIndex() : index(satir, kaynak.column());
}

QModelIndex IzgaraGruplayici::index(int row, int column, const QModelIndex& parent) const
{
    // A flat model: only top-level indexes inside the current counts exist.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex IzgaraGruplayici::parent(const QModelIndex&) const
{
    return {};
}

QModelIndex IzgaraGruplayici::sibling(int row, int column, const QModelIndex&) const
{
    // sibling goes through index so its range checks apply.
    return index(row, column);
}

int IzgaraGruplayici::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    return gruplu() ? static_cast<int>(m_satirlar.size()) : sourceModel()->rowCount();
}

int IzgaraGruplayici::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !sourceModel())
        return 0;
    return sourceModel()->columnCount();
}

bool IzgaraGruplayici::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

QVariant IzgaraGruplayici::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    switch (tur(index.row())) {
    case IzgaraSatirTuru::Veri:
        // Data rows are read from the source through mapToSource.
        return QAbstractProxyModel::data(index, role);
    case IzgaraSatirTuru::GrupBasi: {
        // Header rows answer only accessible text and tooltip, and grupHucresiCiz draws the row
        // from that same text.
        if (role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
            return {};
        const int g = grup(index.row());
        const QString metin = grupMetni(g);
        // This joins the group column's caption and the group's text, and an empty group text is
        // shown with the placeholder.
        return QStringLiteral("%1: %2").arg(m_ortak->baslikMetni(m_sutun),
                                            metin.isEmpty() ? QStringLiteral("(Boş)") : metin);
    }
    case IzgaraSatirTuru::GrupAltBilgi:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return grupAltBilgiMetni(grup(index.row()), index.column());
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    return {};
}

QVariant IzgaraGruplayici::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return sourceModel() ? sourceModel()->headerData(section, orientation, role) : QVariant();
    // Rows carry no vertical header text; the indicator draws its own marks.
    if (role == Qt::DisplayRole)
        return QString();
    return {};
}

Qt::ItemFlags IzgaraGruplayici::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    switch (tur(index.row())) {
    case IzgaraSatirTuru::Veri:
        return QAbstractProxyModel::flags(index);
    case IzgaraSatirTuru::GrupBasi:
        // Header rows can be selected and be current, so the keys can reach them to open and close
        // groups.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    case IzgaraSatirTuru::GrupAltBilgi:
        // Not a row to stand on: the keys pass over it.
        return Qt::ItemNeverHasChildren;
    }
    return Qt::NoItemFlags;
}

void IzgaraGruplayici::sort(int column, Qt::SortOrder order)
{
    // Sorting is passed to the source, and the layout change that follows rebuilds the groups in
    // the new order.
    if (sourceModel())
        sourceModel()->sort(column, order);
}

// ---------------------------------------------------------------------------------------
// Painting

bool grupHucresiCiz(const IzgaraOrtak* ortak, QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* m = qobject_cast<const IzgaraGruplayici*>(index.model());
    // Returns false for anything the ordinary delegate draws: other models, ungrouped rows, and
    // data rows.
    if (!m || !m->gruplu())
        return false;
    const IzgaraSatirTuru tur = m->tur(index.row());
    if (tur == IzgaraSatirTuru::Veri)
        return false;
    const QRect r = option.rect;
    p->save();
    if (tur == IzgaraSatirTuru::GrupBasi) {
        const bool secili = option.state.testFlag(QStyle::State_Selected);
        p->fillRect(r, secili ? ortak->secimArka : kGrupArka);
        p->setPen(kBaslikArka);
        p->drawLine(r.bottomLeft(), r.bottomRight());
        // Every cell draws the whole row's text at the viewport's left edge, clipped to itself:
        // together they show one line that does not move with the columns.
        p->setClipRect(r);
        const int g = m->grup(index.row());
        // x is measured from the viewport's left, not the cell's, so the arrow stays put as the
        // columns scroll.
        const double x = 8;
        const double y = r.center().y() + 0.5;
        QPainterPath ok;
        // An open group shows a down-pointing triangle, and a closed one a right-pointing
        // triangle.
        if (m->grupAcik(g)) {
            ok.moveTo(x, y - 3);
            ok.lineTo(x + 9, y - 3);
            ok.lineTo(x + 4.5, y + 3);
        } else {
            ok.moveTo(x + 2, y - 5);
            ok.lineTo(x + 8, y);
            ok.lineTo(x + 2, y + 5);
        }
        ok.closeSubpath();
        const QColor yazi = secili ? ortak->secimYazi : kGrupYazi;
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(yazi);
        p->drawPath(ok);
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(yazi);
        // The text starts at kOkGenisligi, the width the event filter treats as the arrow's click
        // area, and the 100000 width lets it run on across every column.
        p->drawText(QRect(IzgaraGrupOlaylari::kOkGenisligi, r.top(), 100000, r.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::AccessibleTextRole).toString());
    } else {
        p->fillRect(r, kGrupAltArka);
        p->setPen(kGrupAltCizgi);
        p->drawLine(r.topLeft(), r.topRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        const QString metin = index.data(Qt::DisplayRole).toString();
        if (!metin.isEmpty()) {
            QFont f = option.font;
            f.setBold(true);
            p->setFont(f);
            p->setPen(Qt::black);
            const QRect alan = r.adjusted(kHucreBosluk, 0, -kHucreBosluk, 0);
            // Eliding on the left keeps the end of a long sum visible.
            p->drawText(alan, Qt::AlignRight | Qt::AlignVCenter,
                        QFontMetrics(f).elidedText(metin, Qt::ElideLeft, alan.width()));
        }
    }
    p->restore();
    return true;
}

// ---------------------------------------------------------------------------------------
// Mouse and keys

IzgaraGrupOlaylari::IzgaraGrupOlaylari(IzgaraOrtak* ortak, QObject* parent) : QObject(parent), m_ortak(ortak) {}

bool IzgaraGrupOlaylari::eventFilter(QObject* nesne, QEvent* olay)
{
    // Only these matter; the view is not touched for others, which also come while it is
    // being destroyed.
    const QEvent::Type tip = olay->type();
    if (tip != QEvent::MouseButtonPress && tip != QEvent::MouseButtonDblClick && tip != QEvent::KeyPress)
        return false;
    IzgaraGruplayici* m = m_ortak->grup;
    QTableView* g = m_ortak->gorunum;
    if (!m || !g || !m->gruplu())
        return false;
    // Clicks arrive at the viewport and keys at the view itself, so the filter acts on both
    // objects.
    if (nesne == g->viewport() && (tip == QEvent::MouseButtonPress || tip == QEvent::MouseButtonDblClick)) {
        auto* fare = static_cast<QMouseEvent*>(olay);
        if (fare->button() != Qt::LeftButton)
            return false;
        const QModelIndex i = g->indexAt(fare->position().toPoint());
        if (!i.isValid() || m->tur(i.row()) != IzgaraSatirTuru::GrupBasi)
            return false;
        // A single press toggles only on the arrow area at the left, while a double click anywhere
        // on a header row toggles it.
        if (tip == QEvent::MouseButtonPress && fare->position().x() >= kOkGenisligi)
            return false;
        const int grup = m->grup(i.row());
        // The header row becomes current and selected before the toggle, and returning true keeps
        // the view from also handling the click.
        g->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m->setGrupAcik(grup, !m->grupAcik(grup));
        return true;
    }
    if (nesne == g && tip == QEvent::KeyPress) {
        auto* tus = static_cast<QKeyEvent*>(olay);
        const QModelIndex i = g->currentIndex();
        // Keys act only while the current row is a group header; any other row or key goes on to
        // the view.
        if (!i.isValid() || m->tur(i.row()) != IzgaraSatirTuru::GrupBasi)
            return false;
        const int grup = m->grup(i.row());
        switch (tus->key()) {
        // Left and minus close the group, and right and plus open it. setGrupAcik moves no rows
        // when the group is already in that state.
        case Qt::Key_Left:
        case Qt::Key_Minus:
            m->setGrupAcik(grup, false);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Plus:
            m->setGrupAcik(grup, true);
            return true;
        default:
            return false;
        }
    }
    return false;
}

} // namespace zelvar
