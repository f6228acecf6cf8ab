#pragma once

// Small helpers the account windows share.

#include <QIcon>
#include <QMap>
#include <QString>
#include <QStringList>

#include <exception>

class QWidget;

namespace zelvar
{

class Baglanti;
class Izgara;

namespace hesap
{

// Amounts as the totals show them; the grand total of an order keeps two integer digits
// ("00,00", "07,50").
QString para(double deger);
QString genelToplam(double deger);

// An error that escaped an action is shown with its own text, as the program's top-level
// report does.
void hataBildir(const std::exception& e);

// Closes the main connection when an action on the interface thread is done with it,
// whichever way the action ends.
class Kapatici
{
public:
    explicit Kapatici(Baglanti& b) : m_b(b) {}
    ~Kapatici();
    Kapatici(const Kapatici&) = delete;
    Kapatici& operator=(const Kapatici&) = delete;

private:
    Baglanti& m_b;
};

// The wait cursor while an action on the interface thread waits for the server.
class BeklemeImleci
{
public:
    BeklemeImleci();
    ~BeklemeImleci();
    BeklemeImleci(const BeklemeImleci&) = delete;
    BeklemeImleci& operator=(const BeklemeImleci&) = delete;
};

// Each visible column gets its weight times the unit width (the grid's proportional rule),
// except that a column never gets narrower than its content and caption need, so no figure,
// date or code is cut; only the columns named in `sarilanlar` (long texts that wrap onto a
// second line) follow the rule alone.
void oranliBoyutla(Izgara& izgara, int kenarPayi, const QStringList& sarilanlar);

// Columns fitted to their content; when they leave room in the grid, the room is shared out
// in proportion to their widths so that the columns fill it.
void sigdirVePaylastir(Izgara& izgara);

// Places a detail window on its owner's screen: left edge at `sol` pixels, `sol` pixels free
// on the right, 150 pixels less than the screen high, centred vertically.
void pencereyiYerlestir(QWidget& pencere, int sol);

// A number in the general form with the user's decimal separator and no grouping: 5, 2,5.
QString genelSayi(double deger);

// The stock-state icons of the "Durum" columns: 0 to 5; any other value shows none.
QMap<qint64, QIcon> durumIkonlari();

// The strip "Durum Açıklaması:" with the state icons and their texts.
QWidget* durumAciklamasi(QWidget* ust);

} // namespace hesap

} // namespace zelvar
