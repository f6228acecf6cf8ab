#pragma once

// INI files kept as text, so that writing one value changes nothing else in the file.

#include <QString>
#include <QStringList>

namespace zelvar
{

// A line-based INI text: reading keeps every line, so that writing one value leaves comments,
// other sections and unknown keys as they were. Section and key names compare without regard
// to case. A value with blanks at either end, a ';' or '#', or a leading '"' is written in
// double quotes; quotes around a value are removed when it is read.
class IniMetni
{
public:
    // False when the file is missing or cannot be read; the text is then empty.
    bool oku(const QString& yol);
    void setMetin(const QString& metin);
    QString metin() const;

    bool varMi(QStringView bolum, QStringView anahtar) const;
    QString deger(QStringView bolum, QStringView anahtar, const QString& varsayilan = {}) const;
    // Replaces the key's value in place, or adds the key (and the section) at the end. Line
    // breaks cannot be kept in an INI value and become blanks.
    void setDeger(QStringView bolum, QStringView anahtar, const QString& deger);

    // Writes UTF-8 without a byte-order mark, replacing the file in one step.
    bool yaz(const QString& yol, QString* hata = nullptr) const;

private:
    struct Konum {
        int bolumSatiri = -1; // -1: the section is missing
        int anahtarSatiri = -1;
        int bolumSonu = -1; // the line after the section's last key line
    };
    Konum bul(QStringView bolum, QStringView anahtar) const;

    QStringList m_satirlar;
};

// An INI boolean as the platform's own INI reader takes it: a whole number, 0 for false and
// any other for true; "true"/"false" (as other writers put it) are understood too; anything
// else gives `varsayilan`.
bool iniMantiksal(const QString& metin, bool varsayilan);

} // namespace zelvar
