#pragma once

// The grids' layouts of the signed-in user, kept in one small file of the settings folder.
// A file that cannot be read, is not a layout file or belongs to another user counts as
// empty, so every grid starts from its default layout.

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace zelvar
{

class DuzenDeposu : public QObject
{
    Q_OBJECT
public:
    // The one store of the process.
    static DuzenDeposu& ortak();

    // The signed-in user (empty: nobody; nothing is read or stored). Reads the user's file.
    void setKullanici(const QString& kullanici);
    QString kullanici() const { return m_kullanici; }
    // The user's file: AyarKlasoru()/duzenler/<digest of the user>.json.
    QString dosyaYolu() const;

    // The stored layout of a grid; empty when none.
    QJsonObject oku(const QString& izgara) const;
    // Stores (an empty object: forgets) a grid's layout and writes the file at once.
    void yaz(const QString& izgara, const QJsonObject& duzen);

signals:
    void kullaniciDegisti();

private:
    void dosyayaYaz() const;

    QString m_kullanici;
    QJsonObject m_izgaralar;
};

} // namespace zelvar
