/*
 * Loads announcements from the server in a background task, turns each one into a row with a
 * decoded picture, and shows the rows in a table with one visible column, drawn by a delegate that
 * paints only the picture. yukle blocks re-entry through m_yukleniyor and fetches on a cloned
 * connection. Its interface-thread continuation swaps the model's rows, re-enables the view and
 * emits yuklendi. A double click reads the focused row's search word and passes it to
 * AramaYonlendir.
 */
#include "duyurular.h"

#include "aramayonlendir.h"

#include "remote/baglanti.h"
#include "remote/kayitlar.h"
#include "remote/onaltilik.h"
#include "remote/proxim.h"
#include "widgets/anabaglam.h"
#include "widgets/baglantikontrol.h"
#include "widgets/beklesin.h"
#include "widgets/mesaj.h"
#include "widgets/mesgul.h"
#include "widgets/sekmeyukle.h"

#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zelvar
{

namespace
{

// The picture has its own role, separate from DisplayRole, so only this delegate draws it and no
// text is painted.
constexpr int kResimRolu = Qt::UserRole + 1;
const QColor kSecim(210, 240, 249);

// Only the picture, centred; no text and no focus rectangle.
class DuyuruTemsilcisi : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& indeks) const override
    {
        // The background is filled first, so a row without a picture still shows the selection
        // colour.
        p->fillRect(o.rect, o.state.testFlag(QStyle::State_Selected) ? kSecim : QColor(Qt::white));
        const QImage resim = indeks.data(kResimRolu).value<QImage>();
        if (resim.isNull())
            return;
        const QRect alan = o.rect.adjusted(2, 2, -2, -2);
        QSize boyut = resim.size();
        // Pictures only ever shrink. In the 601x401 area (605x405 less 2 on each side), a 1200x800
        // picture scales to 601x401, while a 300x200 picture keeps its size and is centred at x
        // offset (601-300)/2 = 150.
        if (boyut.width() > alan.width() || boyut.height() > alan.height())
            boyut.scale(alan.size(), Qt::KeepAspectRatio);
        const QRect hedef(alan.x() + (alan.width() - boyut.width()) / 2,
                          alan.y() + (alan.height() - boyut.height()) / 2, boyut.width(), boyut.height());
        // save and restore keep the smoothing hint from leaking into later painting.
        p->save();
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->drawImage(hedef, resim);
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Every cell reports the fixed picture size, whatever its content.
        return {DuyuruListesi::kResimGenisligi, DuyuruListesi::kSatirYuksekligi};
    }
};

} // namespace

// ---------------------------------------------------------------------------------------
// Model

void DuyuruModeli::satirlariDegistir(QList<DuyuruSatiri> satirlar)
{
    // A full reset is used because the rows are replaced as a whole.
    beginResetModel();
    m_satirlar = std::move(satirlar);
    endResetModel();
}

int DuyuruModeli::rowCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : int(m_satirlar.size());
}

int DuyuruModeli::columnCount(const QModelIndex& ust) const
{
    // There are three columns even though only column 0 is shown; columns 1 and 2 expose the title
    // and the search word as display text.
    return ust.isValid() ? 0 : 3;
}

QVariant DuyuruModeli::data(const QModelIndex& indeks, int rol) const
{
    // An index past the stored rows yields an empty value instead of an out-of-range access.
    if (!indeks.isValid() || indeks.row() >= m_satirlar.size())
        return {};
    const DuyuruSatiri& s = m_satirlar[indeks.row()];
    switch (indeks.column()) {
    // Column 0 returns the image only for kResimRolu. An empty title gives a 1-based name, so row
    // 0 reads "Duyuru 1".
    case 0:
        if (rol == kResimRolu)
            return s.resim;
        // What a screen reader says for the picture.
        if (rol == Qt::AccessibleTextRole || rol == Qt::ToolTipRole)
            return s.baslik.isEmpty() ? QStringLiteral("Duyuru %1").arg(indeks.row() + 1) : s.baslik;
        return {};
    case 1:
        return rol == Qt::DisplayRole ? QVariant(s.baslik) : QVariant();
    case 2:
        return rol == Qt::DisplayRole ? QVariant(s.arama) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags DuyuruModeli::flags(const QModelIndex& indeks) const
{
    // Cells can be selected but never edited.
    return indeks.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---------------------------------------------------------------------------------------
// Page

DuyuruListesi::DuyuruListesi(AnaBaglam& ana, QWidget* ust) : QWidget(ust), m_ana(ana)
{
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    m_model = new DuyuruModeli(this);
    auto* v = new QTableView(this);
    // The view is stored under the name that the double-click handler and the loader read.
    cxGridduyuruBandedDuyuru = v;
    v->setObjectName(QStringLiteral("cxGridduyuruBandedDuyuru"));
    v->setAccessibleName(QStringLiteral("Duyurular"));
    v->setModel(m_model);
    v->setItemDelegate(new DuyuruTemsilcisi(v));
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    // Rows are fixed at 405 pixels and cannot be resized by the user.
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setDefaultSectionSize(kSatirYuksekligi);
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->horizontalHeader()->setStretchLastSection(false);
    v->setColumnWidth(0, kResimGenisligi);
    v->hideColumn(1);
    v->hideColumn(2);
    v->setShowGrid(false);
    v->setSortingEnabled(false);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A wheel notch moves a sixth of a picture, not a third of the view.
    v->verticalScrollBar()->setSingleStep(kSatirYuksekligi / 18);
    v->setTabKeyNavigation(false);
    v->setDragEnabled(false);
    v->setWordWrap(false);
    yerlesim->addWidget(v);
    // The handler reads the view's current index, not the index that was clicked.
    connect(v, &QTableView::doubleClicked, this, [this] { cxGridduyuruBandedDuyuruDblClick(); });
}

QList<DuyuruSatiri> DuyuruListesi::satirlariKur(const TAcilisEkranlariki* ekranlar)
{
    QList<DuyuruSatiri> satirlar;
    // A null answer yields an empty list, so a successful load clears the view.
    if (!ekranlar)
        return satirlar;
    for (const TAcilisEkran& e : ekranlar->Ekranlar()) {
        DuyuruSatiri s;
        // Empty picture text leaves the image null, and so do bytes that QImage cannot read.
        if (!e.Resim().isEmpty())
            s.resim = QImage::fromData(HexCoz(e.Resim())); // any format, known by its bytes
        s.arama = e.Arama();
        s.baslik = e.Baslik();
        satirlar.append(std::move(s));
    }
    return satirlar;
}

void DuyuruListesi::yukle()
{
    // The guard is cleared only in the continuation, so a tab shown again during a load starts
    // nothing.
    if (m_yukleniyor)
        return;
    m_yukleniyor = true;
    QPointer<MesgulGostergesi> gif = m_ana.gosterge(QStringLiteral("gifduyuru"));
    if (gif) {
        gif->show();
        gif->baslat();
    }
    QTableView* v = cxGridduyuruBandedDuyuru;
    // The view stays disabled and unpainted until the continuation turns it back on.
    v->setEnabled(false);
    v->setUpdatesEnabled(false);

    // The state is held in a shared_ptr, so the background task and the continuation both keep it
    // alive for as long as they need it.
    struct Durum {
        std::unique_ptr<Baglanti> klon;
        QList<DuyuruSatiri> satirlar;
        bool baglantiYok = false;
        bool tamam = false;
    };
    auto d = std::make_shared<Durum>();
    // A clone is used so the background task does not share the main connection.
    d->klon = m_ana.baglanti().Clone();
    StartAsync([d] {
        // A failed connection check returns without setting tamam, so the continuation keeps the
        // old rows.
        if (!BaglantiKontrol(*d->klon, 0)) {
            d->baglantiYok = true;
            return;
        }
        // Any other error leaves here and is reported with its own text once the task has ended.
        try {
            TServerMethods1Client p(*d->klon);
            d->satirlar = satirlariKur(p.AcilisEkranlarVer2());
        } catch (...) {
            // The clone is closed on the error path too before the exception travels on.
            d->klon->Close();
            throw;
        }
        d->klon->Close();
        d->tamam = true;
    })
        ->Await(
            [this, d, gif] {
                QTableView* gorunum = cxGridduyuruBandedDuyuru;
                // Rows are replaced only on success; on any failure the previous rows stay.
                if (d->tamam)
                    m_model->satirlariDegistir(std::move(d->satirlar));
                gorunum->setUpdatesEnabled(true);
                gorunum->setEnabled(true);
                if (gif) {
                    gif->durdur();
                    gif->hide();
                }
                m_yukleniyor = false;
                // Only a connection failure shows a message here.
                if (d->baglantiYok)
                    BaglantiHatasiGoster();
                // hata is true both when the connection failed and when the task raised an error.
                emit yuklendi(!d->tamam);
            },
            this);
}

void DuyuruListesi::cxGridduyuruBandedDuyuruDblClick()
{
    const QModelIndex odak = cxGridduyuruBandedDuyuru->currentIndex();
    // The row is checked against the model's rows before being read.
    if (!odak.isValid() || odak.row() >= satirlar().size())
        return;
    const QString arama = satirlar()[odak.row()].arama;
    // Blank words are ignored, but the word is passed as stored, surrounding spaces included.
    if (arama.trimmed().isEmpty())
        return;
    AramaYonlendir(m_ana, arama);
}

} // namespace zelvar
